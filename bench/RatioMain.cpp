// The main of every benchmark program: runs the benchmarks as Google Benchmark does, then
// prints each benchmark's speed as a ratio to the bare loop of its group, measured in the
// same run. A group is the name up to its last "/"; its bare loop is "<group>/Bare" and
// does the same work per iteration with nothing but the sockets. Ratios of one run hold
// up on a loaded machine far better than the times themselves.
#include "bench/RatioMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

bool& ownProcesses()
{
    static bool own = false;
    return own;
}

// What a case's own process tells the program that started it, besides its report.
constexpr const char* kChildFlag = "--ratio_child";
constexpr const char* kTimeLine = "#ratio-time ";

// A case's real (wall) time and the CPU time its process took, per iteration.
struct CaseTime {
    double real = 0;
    double cpu = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            Times& t = times_[run.run_name.function_name];
            // In milliseconds whatever unit the case reports in, so that the times printed
            // beside the ratios read alike.
            const double toMs = benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                                benchmark::GetTimeUnitMultiplier(run.time_unit);
            const CaseTime time{run.GetAdjustedRealTime() * toMs, run.GetAdjustedCPUTime() * toMs};
            if (run.run_type == Run::RT_Iteration)
                t.runs.push_back(time);
            else if (run.aggregate_name == "median")
                t.median = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of a case measured in a process of its own.
    void addTime(const std::string& name, CaseTime time) { times_[name].median = time; }

    // For the program that started this process: each case's times, one line each.
    void printTimes() const
    {
        for (const auto& [name, t] : times_) {
            const CaseTime time = t.time();
            std::printf("%s%s %.17g %.17g\n", kTimeLine, name.c_str(), time.real, time.cpu);
        }
    }

    void printRatios() const
    {
        bool heading = false;
        for (const auto& [name, t] : times_) {
            const auto slash = name.rfind('/');
            if (slash == std::string::npos || name.substr(slash + 1) == "Bare") continue;
            const auto bare = times_.find(name.substr(0, slash) + "/Bare");
            if (bare == times_.end()) continue;
            if (!heading)
                std::printf("\nSpeed as a ratio to the bare loop of the same sizes (real time; "
                            "CPU time), with each one's own time, real and CPU, per iteration:\n");
            heading = true;
            // The bare loops move between runs as much as the measured work does: the times
            // beside the ratio tell a change of the work from a change of its bare loop.
            const CaseTime mine = t.time();
            const CaseTime base = bare->second.time();
            std::printf("  %-36s %.2fx  (CPU %.2fx)  %10.3f ms / %10.3f ms CPU; bare %10.3f ms / "
                        "%10.3f ms CPU\n",
                        name.c_str(), base.real / mine.real, base.cpu / mine.cpu, mine.real,
                        mine.cpu, base.real, base.cpu);
        }
    }

private:
    struct Times {
        std::vector<CaseTime> runs;
        CaseTime median;
        // The median of the repetitions when there were several, each time on its own.
        CaseTime time() const
        {
            if (median.real > 0 || runs.empty()) return median;
            std::vector<CaseTime> sorted = runs;
            const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
            CaseTime mid;
            std::nth_element(sorted.begin(), middle, sorted.end(),
                             [](const CaseTime& a, const CaseTime& b) { return a.real < b.real; });
            mid.real = middle->real;
            std::nth_element(sorted.begin(), middle, sorted.end(),
                             [](const CaseTime& a, const CaseTime& b) { return a.cpu < b.cpu; });
            mid.cpu = middle->cpu;
            return mid;
        }
    };
    std::map<std::string, Times> times_;
};

// The argument quoted for the shell.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the program again with `arguments` added, passing its output through; the lines of
// the case times it prints go to `reporter` instead. False when it could not run or failed.
bool runChild(const std::string& command, RatioReporter& reporter,
              std::vector<std::string>* listed = nullptr)
{
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) return false;
    char line[4096];
    while (std::fgets(line, sizeof line, child) != nullptr) {
        std::string text(line);
        if (listed != nullptr) {
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            if (!text.empty()) listed->push_back(text);
        } else if (const auto marked = text.find(kTimeLine); marked != std::string::npos) {
            // "<name> <real> <cpu>"; a name holds no blank. The report before it may leave
            // a colour's end on the same line.
            std::fputs(text.substr(0, marked).c_str(), stdout);
            const std::string rest = text.substr(marked + std::strlen(kTimeLine));
            const auto space = rest.find(' ');
            if (space != std::string::npos) {
                char* end = nullptr;
                CaseTime time;
                time.real = std::strtod(rest.c_str() + space + 1, &end);
                time.cpu = std::strtod(end, nullptr);
                reporter.addTime(rest.substr(0, space), time);
            }
        } else {
            std::fputs(line, stdout);
            std::fflush(stdout);
        }
    }
    return ::pclose(child) == 0;
}

// Every case the arguments select, each in a process of its own.
int runInOwnProcesses(int argc, char** argv, RatioReporter& reporter)
{
    // The filter chooses the cases; each case's process gets a filter of its own.
    std::string passed;
    std::string filter;
    for (int i = 1; i < argc; ++i) {
        const bool isFilter = std::strncmp(argv[i], "--benchmark_filter=", 19) == 0;
        std::string& to = isFilter ? filter : passed;
        if (isFilter) to.clear();
        to += ' ';
        to += quoted(argv[i]);
    }
    // The program's own path: /proc/self would name the shell that starts the child.
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return 1;
    const std::string self = quoted(std::string(path, static_cast<std::size_t>(length)));

    std::vector<std::string> names;
    std::string list = self;
    list += " --benchmark_list_tests=true";
    list += filter;
    list += ' ';
    list += kChildFlag;
    if (!runChild(list, reporter, &names)) return 1;
    int status = 0;
    for (const std::string& name : names) {
        std::string pattern = "^";
        for (const char c : name) {
            if (std::strchr(".[]()*+?{}|^$\\", c) != nullptr) pattern += '\\';
            pattern += c;
        }
        pattern += "$";
        std::string command = self;
        command += passed;
        command += ' ';
        command += quoted("--benchmark_filter=" + pattern);
        command += ' ';
        command += kChildFlag;
        if (!runChild(command, reporter)) status = 1;
    }
    reporter.printRatios();
    return status;
}

} // namespace

namespace bench {

bool runEachCaseInItsOwnProcess()
{
    ownProcesses() = true;
    return true;
}

} // namespace bench

int main(int argc, char** argv)
{
    bool child = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], kChildFlag) == 0) {
            child = true;
            for (int j = i; j < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    if (ownProcesses() && !child) {
        RatioReporter reporter;
        return runInOwnProcesses(argc, argv, reporter);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (child)
        reporter.printTimes();
    else
        reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
