/*
 * Measures each body against its baseline and prints the quotient of their times. A `Ratio`
 * registers both halves and notes its name, normally before `main` starts. `main` runs the
 * benchmarks, during which the reporter keeps the best times, and only then divides them.
 */
#include "bench/Ratio.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace kora::Bench {
namespace {

constexpr int REPETITIONS = 5;
constexpr double SECONDS_PER_REPETITION = 0.05;
constexpr char const* BASELINE = "/baseline";

std::vector<std::string>& ratioNames()
{
    // Made at the first call, so a `Ratio` constant in another source file can register itself
    // whatever the order of static initialization.
    static std::vector<std::string> names;
    return names;
}

void add(std::string const& name, Body const& body, Ratio::Timing timing)
{
    auto* added = benchmark::RegisterBenchmark(name.c_str(), body);
    added->Repetitions(REPETITIONS)->MinTime(SECONDS_PER_REPETITION)->Unit(benchmark::kMicrosecond);
    if (timing == Ratio::Timing::Manual)
        added->UseManualTime();
    else
        added->UseRealTime();
}

/// Shows only the best repetition of each benchmark: the others measure the rest of the machine.
class BestTimeReporter final : public benchmark::ConsoleReporter {
public:
    BestTimeReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(std::vector<Run> const& runs) override
    {
        // Aggregates such as the mean arrive in a call of their own, which is dropped here.
        if (runs.empty() || runs.front().run_type != Run::RT_Iteration)
            return;
        auto const hasFailed = [](Run const& run) { return run.error_occurred; };
        // One failed repetition discards the benchmark: no time is stored, so its ratio line is
        // missing and the exit code is 1.
        if (auto const failure = std::find_if(runs.begin(), runs.end(), hasFailed); failure != runs.end()) {
            failed = true;
            return ConsoleReporter::ReportRuns({*failure});
        }
        Run const& best = *std::min_element(runs.begin(), runs.end(), [](Run const& a, Run const& b) {
            return a.GetAdjustedRealTime() < b.GetAdjustedRealTime();
        });
        // The function name lacks suffixes such as the repetition count, so it equals the name
        // given to `add`.
        times[best.run_name.function_name] = best.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns({best});
    }

    std::map<std::string, double> times;
    bool failed = false;
};

} // namespace

Ratio::Ratio(std::string const& name, Body const& measured, Body const& baseline, Timing timing)
{
    ratioNames().push_back(name);
    add(name, measured, timing);
    add(name + BASELINE, baseline, timing);
}

} // namespace kora::Bench

int main(int argc, char** argv)
{
    using namespace kora::Bench;

    benchmark::Initialize(&argc, argv);
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A command-line filter or a failure can leave a half without a time. Best times of 300 and
    // 100 print 3.00.
    for (std::string const& name : ratioNames())
        if (reporter.times.contains(name) && reporter.times.contains(name + BASELINE))
            std::printf("ratio %s %.2f\n", name.c_str(),
                        reporter.times[name] / reporter.times[name + BASELINE]);
    return reporter.failed ? 1 : 0;
}
