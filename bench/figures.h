#pragma once
/// Figures that the benchmarks report: each suite adds "name value" lines, printed at the end of the run.
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    std::string name;
    double value;
    /// The most the figure may be; 0 for a figure without a limit. The run fails when one is over.
    double limit = 0;
    /// A goal the figure does not reach yet, on the way to becoming its limit; 0 for none. A figure over
    /// its target is reported on standard error (and by a "name_over_target 1" line) without failing.
    double target = 0;
};

/// A suite measures something and returns its figures; suites register themselves at start-up.
using Suite = std::function<std::vector<Figure>()>;
bool registerSuite(const std::string& name, Suite suite);

/// Runs `work` in a child process (a fresh engine, GL context and caches) and gives back the figures it
/// filled in; false when it failed or the child did not end normally.
bool runApart(const std::function<bool(std::vector<Figure>&)>& work, std::vector<Figure>& figures);

/// Median wall time in milliseconds of `rounds` runs of fn.
double medianMilliseconds(int rounds, const std::function<void()>& fn);

} // namespace bench
