// first_frame_ms: from starting the real game (host executable, Java VM, game library, launch) to its
// first drawn frame, in a private X server with Mesa's software renderer at 640 x 960. The clock starts
// just before the process is spawned; a preloaded probe stamps the first buffer swap (probe/). Median of
// a few starts, the first one included; the slowest start is reported beside it.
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
constexpr double FIRST_FRAME_LIMIT_MS = 1000;
constexpr int FRAME_WAIT_MS = 60000;
constexpr const char* XVFB_SCREEN = "1280x1024x24";

/// One start of the game in the X server; its milliseconds to the first swap, or a negative number.
double oneStart(const std::string& display, const std::string& dataDir) {
    int frame[2];
    if (pipe(frame) != 0)
        return -1;
    fcntl(frame[0], F_SETFD, FD_CLOEXEC);
    const std::vector<std::string> env = environmentWith({
        "DISPLAY=" + display,
        "LD_PRELOAD=" GAME_BENCH_PROBE,
        "GAME_BENCH_FRAME_FD=" + std::to_string(frame[1]),
        "LIBGL_ALWAYS_SOFTWARE=1",
        "SDL_AUDIODRIVER=dummy",
        // Alerts go to the log only: a dialog window would wait for a click.
        "JAVA_TOOL_OPTIONS=-Dmakeover.alertDialogs=false",
    });
    Child game;
    const long long start = monotonicNs();
    const bool started = game.spawn(
        {GAME_BENCH_HOST, "--size", "640x960", "--assets", GAME_BENCH_ASSETS, "--data-dir", dataDir}, env);
    close(frame[1]);
    const std::string line = started ? readLine(frame[0], FRAME_WAIT_MS) : "";
    close(frame[0]);
    game.stop();
    if (line.empty()) {
        std::fprintf(stderr, "first_frame: the game drew no frame\n");
        return -1;
    }
    return double(std::atoll(line.c_str()) - start) / 1e6;
}

std::vector<bench::Figure> firstFrame() {
    bench::XServer xvfb;
    if (!xvfb.start(XVFB_SCREEN))
        return {};
    const std::string display = xvfb.display();
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("game-bench-data-" + std::to_string(getpid()));
    std::vector<double> times;
    for (int i = 0; i < STARTS; ++i) {
        std::filesystem::remove_all(dataDir); // every start is a first install
        const double ms = oneStart(display, dataDir.string());
        if (ms < 0)
            break;
        times.push_back(ms);
    }
    std::filesystem::remove_all(dataDir);
    if (times.size() != size_t(STARTS))
        return {};
    std::sort(times.begin(), times.end());
    return {{"first_frame_ms", times[times.size() / 2], FIRST_FRAME_LIMIT_MS},
            {"first_frame_slowest_ms", times.back()}};
}

const bool registered = bench::registerSuite("first_frame", firstFrame);

} // namespace
