/*
 * Starts and ends child processes, and brings up a private Xvfb on top of them. The server picks
 * its own display and writes the number into a pipe whose write end it inherits; the parent reads
 * that line against a monotonic deadline and turns it into a display name.
 */
#include "bench/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

extern char** environ;

namespace bench {

namespace {
constexpr int XVFB_WAIT_MS = 15000;
}

long long monotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool Child::spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    // These arrays borrow the strings' storage, so argv and env must stay unchanged until
    // posix_spawn returns. Both need a closing null pointer.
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
    // posix_spawn returns the error number itself. The id is put back to -1 so that stop() has
    // nothing to signal.
    if (error != 0) {
        std::fprintf(stderr, "bench: cannot start %s: %s\n", args[0], std::strerror(error));
        _pid = -1;
    }
    return _pid > 0;
}

void Child::stop() {
    if (_pid <= 0)
        return;
    kill(_pid, SIGTERM);
    // Allows about 5 seconds (100 waits of 50 ms) for a normal exit before SIGKILL. Clearing the
    // id once the child is reaped makes a second stop(), such as the destructor's, do nothing.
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

std::string readLine(int fd, int timeoutMs) {
    std::string line;
    // Fixed once, so input that trickles in can't extend the wait. A partial line is dropped on
    // timeout or end of file; a full one keeps its newline.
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
        // Including the "=" makes the match exact: an override "PATH=/bin" replaces PATH but
        // leaves PATHS alone.
        for (const std::string& o : overrides)
            replaced = replaced || o.rfind(name + "=", 0) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

bool XServer::start(const std::string& screen) {
    int displayFd[2];
    if (pipe(displayFd) != 0)
        return false;
    // Only the read end closes on exec; the child needs the write end, whose number it gets as an
    // argument.
    fcntl(displayFd[0], F_SETFD, FD_CLOEXEC);
    const bool started = _process.spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(displayFd[1]),
                                         "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                                        environmentWith({}));
    // With the parent's copy closed, a server that dies early causes end of file at once instead
    // of a full 15-second wait.
    close(displayFd[1]);
    std::string number = started ? readLine(displayFd[0], XVFB_WAIT_MS) : "";
    close(displayFd[0]);
    if (number.empty()) {
        std::fprintf(stderr, "bench: Xvfb did not start (package xvfb)\n");
        _process.stop();
        return false;
    }
    // Drops the newline, so "99\n" becomes ":99".
    number.pop_back();
    _display = ":" + number;
    return true;
}

} // namespace bench
