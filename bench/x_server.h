#pragma once
/// Child processes that the benchmarks start and end by their own ids, and a private X server (Xvfb on a
/// free display, found with -displayfd) for the benchmarks that present frames in a real window.
#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

/// CLOCK_MONOTONIC in nanoseconds.
long long monotonicNs();

/// A child process that a benchmark started; ended with SIGTERM (then SIGKILL) by its id.
class Child {
public:
    /// Starts argv[0] (a full path) with the environment; it inherits every descriptor without
    /// close-on-exec, and its standard streams are /dev/null.
    bool spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env);
    ~Child() { stop(); }
    void stop();
    pid_t pid() const { return _pid; }

private:
    pid_t _pid = -1;
};

/// Reads one line from fd within timeoutMs; empty on timeout or end of file.
std::string readLine(int fd, int timeoutMs);

/// This process's environment without DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER, and with each
/// "NAME=value" of overrides in place of its own.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides);

/// Xvfb with one screen of the given size ("WxHxDEPTH"), ended with the object.
class XServer {
public:
    /// False with a line on standard error when the server does not start (package xvfb).
    bool start(const std::string& screen);
    /// ":N" once started.
    const std::string& display() const { return _display; }

private:
    Child _process;
    std::string _display;
};

} // namespace bench
