// first_frame_ms: from starting the real game (host executable, Java VM, game library, launch) to its
// first presented frame, in a private X server with Mesa's software renderer at 640 x 960. The clock
// starts just before the process is spawned; a preloaded probe stamps the first buffer swap and the first
// swap that shows the splash logo (probe/). Median of a few starts with a shader cache of the benchmark's
// own (filled by the first start); the slowest start is reported beside it.
// first_frame_cold_cache_ms, first_logo_frame_cold_cache_ms: the same with an empty shader cache at every
// start, as on a first install; to the first frame, and to the first frame in which the logo is seen.
// Absolute milliseconds, which a busy machine changes: information, with no limit.
#include "bench/figures.h"
#include "bench/x_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using bench::Child;
using bench::environmentWith;
using bench::monotonicNs;
using bench::readLine;

namespace {

constexpr int STARTS = 5;
constexpr int COLD_STARTS = 3;
constexpr int FRAME_WAIT_MS = 60000;
constexpr const char* XVFB_SCREEN = "1280x1024x24";

struct Start {
    double firstFrameMs = -1, logoFrameMs = -1;
};

/// One start of the game in the X server with Mesa's shader cache in cacheDir: its milliseconds to the
/// first swap and to the first swap that shows the logo; negative when there was none.
Start oneStart(const std::string& display, const std::string& dataDir, const std::string& cacheDir) {
    Start result;
    int frame[2];
    if (pipe(frame) != 0)
        return result;
    fcntl(frame[0], F_SETFD, FD_CLOEXEC);
    const std::vector<std::string> env = environmentWith({
        "DISPLAY=" + display,
        "LD_PRELOAD=" GAME_BENCH_PROBE,
        "GAME_BENCH_FRAME_FD=" + std::to_string(frame[1]),
        "LIBGL_ALWAYS_SOFTWARE=1",
        "SDL_AUDIODRIVER=dummy",
        "MESA_SHADER_CACHE_DIR=" + cacheDir,
        // Alerts go to the log only: a dialog window would wait for a click.
        "JAVA_TOOL_OPTIONS=-Dmakeover.alertDialogs=false",
    });
    Child game;
    const long long start = monotonicNs();
    const bool started = game.spawn(
        {GAME_BENCH_HOST, "--size", "640x960", "--assets", GAME_BENCH_ASSETS, "--data-dir", dataDir}, env);
    close(frame[1]);
    const std::string first = started ? readLine(frame[0], FRAME_WAIT_MS) : "";
    const std::string logo = first.empty() ? "" : readLine(frame[0], FRAME_WAIT_MS);
    close(frame[0]);
    game.stop();
    if (first.empty()) {
        std::fprintf(stderr, "first_frame: the game drew no frame\n");
        return result;
    }
    result.firstFrameMs = double(std::atoll(first.c_str()) - start) / 1e6;
    if (!logo.empty())
        result.logoFrameMs = double(std::atoll(logo.c_str()) - start) / 1e6;
    else
        std::fprintf(stderr, "first_frame: no frame showed the splash logo\n");
    return result;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<bench::Figure> firstFrame() {
    bench::XServer xvfb;
    if (!xvfb.start(XVFB_SCREEN))
        return {};
    const std::string display = xvfb.display();
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("game-bench-data-" + std::to_string(getpid()));
    const std::filesystem::path cacheDir =
        std::filesystem::temp_directory_path() / ("game-bench-shaders-" + std::to_string(getpid()));
    std::filesystem::remove_all(cacheDir);
    std::vector<double> times, coldTimes, coldLogoTimes;
    bool ok = true;
    for (int i = 0; ok && i < STARTS; ++i) {
        std::filesystem::remove_all(dataDir); // every start is a first install
        const Start s = oneStart(display, dataDir.string(), cacheDir.string());
        ok = s.firstFrameMs >= 0;
        times.push_back(s.firstFrameMs);
    }
    for (int i = 0; ok && i < COLD_STARTS; ++i) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::remove_all(cacheDir); // nothing compiled before
        const Start s = oneStart(display, dataDir.string(), cacheDir.string());
        ok = s.firstFrameMs >= 0 && s.logoFrameMs >= 0;
        coldTimes.push_back(s.firstFrameMs);
        coldLogoTimes.push_back(s.logoFrameMs);
    }
    std::filesystem::remove_all(dataDir);
    std::filesystem::remove_all(cacheDir);
    if (!ok)
        return {};
    return {{"first_frame_ms", median(times)},
            {"first_frame_slowest_ms", *std::max_element(times.begin(), times.end())},
            {"first_frame_cold_cache_ms", median(coldTimes)},
            {"first_logo_frame_cold_cache_ms", median(coldLogoTimes)}};
}

const bool registered = bench::registerSuite("first_frame", firstFrame);

} // namespace
