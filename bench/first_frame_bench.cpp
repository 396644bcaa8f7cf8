// first_frame_ms: from starting the real game (host executable, Java VM, game library, launch) to its
// first drawn frame, in a private X server with Mesa's software renderer at 640 x 960. The clock starts
// just before the process is spawned; a preloaded probe stamps the first buffer swap (probe/). Median of
// a few starts, the first one included; the slowest start is reported beside it.
#include "bench/figures.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int STARTS = 5;
constexpr double FIRST_FRAME_LIMIT_MS = 1000;
constexpr int XVFB_WAIT_MS = 15000;
constexpr int FRAME_WAIT_MS = 60000;
constexpr const char* XVFB_SCREEN = "1280x1024x24";

long long monotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

/// A child process that this benchmark started; ended with SIGTERM (then SIGKILL) by its id.
class Child {
public:
    /// Starts argv[0] (a full path) with the environment; it inherits every descriptor without
    /// close-on-exec, and its standard streams are /dev/null.
    bool spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
        std::vector<char*> args, envp;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int error = posix_spawn(&_pid, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            std::fprintf(stderr, "first_frame: cannot start %s: %s\n", args[0], std::strerror(error));
            _pid = -1;
        }
        return _pid > 0;
    }
    ~Child() { stop(); }
    void stop() {
        if (_pid <= 0)
            return;
        kill(_pid, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(_pid, nullptr, WNOHANG) == _pid) {
                _pid = -1;
                return;
            }
            usleep(50'000);
        }
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

private:
    pid_t _pid = -1;
};

/// Reads one line from fd within timeoutMs; empty on timeout or end of file.
std::string readLine(int fd, int timeoutMs) {
    std::string line;
    const long long deadline = monotonicNs() + timeoutMs * 1000000LL;
    while (line.empty() || line.back() != '\n') {
        const int left = int((deadline - monotonicNs()) / 1000000);
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0)
            return {};
        char c[64];
        const ssize_t n = read(fd, c, sizeof c);
        if (n <= 0)
            return {};
        line.append(c, size_t(n));
    }
    return line;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "SDL_VIDEODRIVER";
        for (const std::string& o : overrides)
            replaced = replaced || o.rfind(name + "=", 0) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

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
    int displayFd[2];
    if (pipe(displayFd) != 0)
        return {};
    fcntl(displayFd[0], F_SETFD, FD_CLOEXEC);
    Child xvfb;
    const bool started = xvfb.spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(displayFd[1]), "-screen",
                                     "0", XVFB_SCREEN, "-nolisten", "tcp", "-noreset"},
                                    environmentWith({}));
    close(displayFd[1]);
    std::string number = started ? readLine(displayFd[0], XVFB_WAIT_MS) : "";
    close(displayFd[0]);
    if (number.empty()) {
        std::fprintf(stderr, "first_frame: Xvfb did not start (package xvfb)\n");
        return {};
    }
    number.pop_back();
    const std::string display = ":" + number;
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
