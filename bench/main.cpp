// Runs every registered suite (or the one named on the command line) and prints its figures as
// "name value" lines. Exit status 1 when a suite measured nothing or a figure is over its limit.
//
// Each suite runs in a process of its own: the engine keeps one GL context for the life of the process,
// and a suite that draws offscreen would leave it current where the next one opens a window; a suite also
// finds nothing decoded or compiled by the one before it.
#include "bench/figures.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {
namespace {
std::map<std::string, Suite>& suites() {
    static auto* s = new std::map<std::string, Suite>();
    return *s;
}
} // namespace

bool registerSuite(const std::string& name, Suite suite) {
    suites()[name] = std::move(suite);
    return true;
}

bool runApart(const std::function<bool(std::vector<Figure>&)>& work, std::vector<Figure>& figures) {
    int channel[2];
    if (pipe(channel) != 0) {
        std::perror("game_bench: pipe");
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("game_bench: fork");
        close(channel[0]);
        close(channel[1]);
        return false;
    }
    if (child == 0) {
        close(channel[0]);
        std::vector<Figure> made;
        const bool ok = work(made);
        FILE* out = fdopen(channel[1], "w");
        for (const Figure& f : made)
            std::fprintf(out, "%s %.17g %.17g %.17g\n", f.name.c_str(), f.value, f.limit, f.target);
        std::fclose(out);
        _exit(ok ? 0 : 1);
    }
    close(channel[1]);
    FILE* in = fdopen(channel[0], "r");
    char name[256];
    Figure f;
    while (std::fscanf(in, "%255s %lf %lf %lf", name, &f.value, &f.limit, &f.target) == 4) {
        f.name = name;
        figures.push_back(f);
    }
    std::fclose(in);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "game_bench: a measuring process ended by signal %d\n", WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double medianMilliseconds(int rounds, const std::function<void()>& fn) {
    std::vector<double> times;
    times.reserve(size_t(rounds));
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        fn();
        auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace bench

namespace {

/// Runs one suite in a process of its own and prints its figures to `out`; the number of failures
/// (nothing measured, or a figure over its limit).
int runSuite(const std::string& name, const bench::Suite& suite, FILE* out) {
    std::vector<bench::Figure> figures;
    const bool ran = bench::runApart(
        [&suite](std::vector<bench::Figure>& made) {
            made = suite();
            return !made.empty();
        },
        figures);
    int failures = 0;
    if (!ran || figures.empty()) {
        std::fprintf(stderr, "game_bench: suite %s measured nothing\n", name.c_str());
        ++failures;
    }
    for (auto& f : figures) {
        std::fprintf(out, "%s %.3f\n", f.name.c_str(), f.value);
        if (f.target > 0 && f.value > f.target) {
            std::fprintf(stderr, "game_bench: %s is %.3f, over its target of %.3f (not yet met)\n",
                         f.name.c_str(), f.value, f.target);
            std::fprintf(out, "%s_over_target 1\n", f.name.c_str());
        }
        if (f.limit > 0 && f.value > f.limit) {
            std::fprintf(stderr, "game_bench: %s is %.3f, over its limit of %.3f\n", f.name.c_str(), f.value,
                         f.limit);
            ++failures;
        }
    }
    std::fflush(out);
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    std::string only = argc > 1 ? argv[1] : "";
    // The figures keep standard output to themselves: whatever the code under measurement prints goes to
    // standard error.
    std::fflush(stdout);
    FILE* figuresOut = fdopen(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3), "w");
    if (!figuresOut || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::perror("game_bench: standard output");
        return 1;
    }
    int failures = 0;
    bool found = false;
    for (auto& [name, suite] : bench::suites()) {
        if (!only.empty() && name != only)
            continue;
        found = true;
        failures += runSuite(name, suite, figuresOut) ? 1 : 0;
    }
    if (!found) {
        std::fprintf(stderr, "game_bench: no suite named %s\n", only.c_str());
        return 1;
    }
    return failures ? 1 : 0;
}
