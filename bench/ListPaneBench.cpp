// Showing a report profile's versions in the main window's list pane: 10000 versions asked
// of the Client one by one (GetLastVersion, then GetPrevVersion), each row formatted and
// added, the list sorted newest first, beside the bare loop: a plain Qt list filled with
// the same 10000 rows of texts made beforehand and sorted the same way.
#include "bench/BenchMainWindow.h"
#include "desk/mainwin/ListPane.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Settings.h"

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kVersions = 10000;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "list_pane_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The retrieval limit "All" is a per-user setting: it goes to a registry of this run.
    struct TempRegistry {
        TempRegistry()
        {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
            if (::mkdtemp(pattern.data())) dir = pattern;
            if (!dir.empty()) setenv("QUIVRA_REGISTRY", dir.c_str(), 1);
        }
        ~TempRegistry()
        {
            std::error_code ignored;
            if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
        }
        std::filesystem::path dir;
    };
    static const TempRegistry registry;
    // Kept to the end of the process: taking Qt down at exit is no part of what is measured.
    static QApplication* app = new QApplication(argc, argv);
    static const bool limitSet =
        ui::SaveSetting(QStringLiteral("BENCH\\Reports\\BIG"), QStringLiteral("RetrievalLimit"),
                        QStringLiteral("All"));
    (void)limitSet;
    return *app;
}

struct Window : bench::BenchMainWindow {
    Window()
    {
        catalogue->profiles = {{"BIG", "Ten thousand versions"}};
        catalogue->versions[QStringLiteral("BIG")] = desk::test::versionsUpTo(kVersions);
        list.setSmallIcons(&images);
        refresh.RefreshAllReportsNode(server.get());
        profile = refresh.AllReportsNode(*server)->firstChild();
    }

    ui::ListView list;
    QLabel label;
    desk::ListPane pane{state, serverTree, refresh, list, label};
    ui::TreeNode* profile = nullptr;
};

void listPane(benchmark::State& state)
{
    application();
    Window window;
    for (auto _ : state) {
        // The Client in memory writes down every call; a peer that only answers keeps none.
        window.catalogue->calls.clear();
        window.pane.RefreshList(window.profile);
        if (window.list.count() != kVersions) {
            state.SkipWithError("not every version was listed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kVersions);
}

void bareQt(benchmark::State& state)
{
    application();
    Window window;
    window.pane.RefreshList(window.profile);
    std::vector<QStringList> rows;
    for (int i = 1; i <= window.list.count(); ++i) {
        QStringList texts;
        for (int column = 0; column < 5; ++column)
            texts << window.list.item(i)->subItem(column);
        rows.push_back(texts);
    }
    QTreeWidget plain;
    plain.setColumnCount(5);
    plain.setRootIsDecorated(false);
    for (auto _ : state) {
        plain.clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(rows.size()));
        for (const QStringList& texts : rows)
            items.append(new QTreeWidgetItem(texts));
        plain.addTopLevelItems(items);
        plain.sortItems(0, Qt::DescendingOrder);
        benchmark::DoNotOptimize(plain.topLevelItemCount());
    }
    state.SetItemsProcessed(state.iterations() * kVersions);
}

} // namespace

BENCHMARK(listPane)->Name("VersionList/ListPane")->Unit(benchmark::kMillisecond);
BENCHMARK(bareQt)->Name("VersionList/Bare")->Unit(benchmark::kMillisecond);
