// Runs every registered suite and prints its figures as "name value" lines.
#include "bench/figures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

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

int main(int argc, char** argv) {
    std::string only = argc > 1 ? argv[1] : "";
    int failures = 0;
    for (auto& [name, suite] : bench::suites()) {
        if (!only.empty() && name != only)
            continue;
        std::vector<bench::Figure> figures = suite();
        if (figures.empty())
            ++failures;
        for (auto& f : figures)
            std::printf("%s %.3f\n", f.name.c_str(), f.value);
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}
