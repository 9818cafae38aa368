// Expanding a server's All Reports node of 10000, 30000 and 100000 report profiles in the
// main window's tree (the profiles asked of a Client in memory one by one, merged into the
// node as the first expansion merges them), beside the bare loop: a plain Qt tree whose
// node gets the same names, made beforehand, as children added one after another with the
// same picture. The times of the three sizes show whether the expansion grows with the
// work or faster.
#include "bench/BenchMainWindow.h"
#include "bench/OffscreenApplication.h"

#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Heap bytes in use.
double heapInUse()
{
    return static_cast<double>(::mallinfo2().uordblks);
}

// What the kernel did for the timed part of a case: the pages it handed the thread (minor
// faults) and its own CPU time. An expansion whose CPU time jumps with these was waiting on
// memory given back to the system and taken again, not doing more of its own work.
class KernelShare {
public:
    void start() { ::getrusage(RUSAGE_THREAD, &from_); }
    void stop()
    {
        rusage to{};
        ::getrusage(RUSAGE_THREAD, &to);
        faults_ += static_cast<double>(to.ru_minflt - from_.ru_minflt);
        systemMs_ += ms(to.ru_stime) - ms(from_.ru_stime);
    }
    void report(benchmark::State& state) const
    {
        const auto iterations =
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["faults"] = faults_ / iterations;
        state.counters["systemMs"] = systemMs_ / iterations;
    }

private:
    static double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }
    rusage from_{};
    double faults_ = 0;
    double systemMs_ = 0;
};

// The heap keeps what it took. Clearing a node of 100000 profiles frees enough at the top
// of the heap that the allocator gave it back to the system in some repetitions and not in
// others (where the last block still held lay decides it), and the next expansion then took
// it again from the kernel page by page: about a thousand page faults and 10 ms of kernel
// time more, and on a machine short of free memory three to four times the CPU of a
// repetition without. What is measured is the expansion's own work, as the untimed first
// run of each loop already meant.
void keepTheHeap()
{
    static const bool kept = [] {
        ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
        ::mallopt(M_MMAP_THRESHOLD, 32 << 20); // the most the allocator takes
        return true;
    }();
    (void)kept;
}

// Names in the server's order (ascending), as a server lists its report profiles.
QString profileName(int i)
{
    return QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
}

struct Window : bench::BenchMainWindow {
    explicit Window(int profiles)
    {
        for (int i = 0; i < profiles; ++i)
            catalogue->profiles.emplace_back(profileName(i), QStringLiteral("A report profile"));
        allReports = refresh.AllReportsNode(*server);
    }

    // All Reports as the logon left it: the placeholder and nothing else.
    void reset()
    {
        serverTree.ClearServerNode(allReports);
        allReports->setSorted(true);
        serverTree.AddPlaceholder(allReports);
        catalogue->calls.clear();
    }

    ui::TreeNode* allReports = nullptr;
};

void expandAllReports(benchmark::State& state, int profiles)
{
    bench::offscreenApplication("tree_expand_bench");
    keepTheHeap();
    Window window(profiles);
    window.allReports->setExpanded(true);
    // Once untimed: the first run takes its memory from the system, page by page. The heap
    // the expanded node holds over the node with its placeholder alone is its memory.
    window.reset();
    const double before = heapInUse();
    window.refresh.RefreshAllReportsNode(window.server.get());
    state.counters["heapPerRow"] = (heapInUse() - before) / profiles;
    KernelShare kernel;
    for (auto _ : state) {
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
        kernel.start();
        window.refresh.RefreshAllReportsNode(window.server.get());
        kernel.stop();
        if (window.allReports->children() != profiles) {
            state.SkipWithError("not every report profile was added");
            return;
        }
    }
    kernel.report(state);
    state.SetItemsProcessed(state.iterations() * profiles);
}

void bareQt(benchmark::State& state, int profiles)
{
    bench::offscreenApplication("tree_expand_bench");
    keepTheHeap();
    const ui::ImageList images = ui::ImageList::stock({"Profile"});
    const QIcon picture = images.picture(QStringLiteral("Profile"));
    std::vector<QString> names;
    names.reserve(static_cast<std::size_t>(profiles));
    for (int i = 0; i < profiles; ++i)
        names.push_back(profileName(i));
    QTreeWidget plain;
    auto* node = new QTreeWidgetItem(QStringList{QStringLiteral("All Reports")});
    plain.addTopLevelItem(node);
    node->setExpanded(true);
    const auto fill = [&] {
        for (const QString& name : names) {
            auto* child = new QTreeWidgetItem(QStringList{name});
            child->setIcon(0, picture);
            node->addChild(child);
        }
    };
    const double before = heapInUse();
    fill(); // once untimed, as the tree's run
    state.counters["heapPerRow"] = (heapInUse() - before) / profiles;
    KernelShare kernel;
    for (auto _ : state) {
        state.PauseTiming();
        qDeleteAll(node->takeChildren());
        state.ResumeTiming();
        kernel.start();
        fill();
        kernel.stop();
        benchmark::DoNotOptimize(node->childCount());
    }
    kernel.report(state);
    state.SetItemsProcessed(state.iterations() * profiles);
}

const bool registered = [] {
    for (const int profiles : {10000, 30000, 100000}) {
        const std::string group = "ExpandNode" + std::to_string(profiles);
        benchmark::RegisterBenchmark((group + "/AllReports").c_str(), expandAllReports, profiles)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((group + "/Bare").c_str(), bareQt, profiles)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
