// The main of every benchmark program: runs the benchmarks as Google Benchmark does, then
// prints each benchmark's speed as a ratio to the bare loop of its group, measured in the
// same run. A group is the name up to its last "/"; its bare loop is "<group>/Bare" and
// does the same work per iteration with nothing but the sockets. Ratios of one run hold
// up on a loaded machine far better than the times themselves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            Times& t = times_[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration)
                t.runs.push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                t.median = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        bool heading = false;
        for (const auto& [name, t] : times_) {
            const auto slash = name.rfind('/');
            if (slash == std::string::npos || name.substr(slash + 1) == "Bare") continue;
            const auto bare = times_.find(name.substr(0, slash) + "/Bare");
            if (bare == times_.end()) continue;
            if (!heading) std::printf("\nSpeed as a ratio to the bare loop of the same sizes:\n");
            heading = true;
            std::printf("  %-36s %.2fx\n", name.c_str(), bare->second.time() / t.time());
        }
    }

private:
    struct Times {
        std::vector<double> runs;
        double median = 0;
        // The median of the repetitions when there were several.
        double time() const
        {
            if (median > 0 || runs.empty()) return median;
            std::vector<double> sorted = runs;
            std::sort(sorted.begin(), sorted.end());
            return sorted[sorted.size() / 2];
        }
    };
    std::map<std::string, Times> times_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
