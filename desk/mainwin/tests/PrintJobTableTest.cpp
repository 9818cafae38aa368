// Every print path of the main window, on a printer whose end of the document fails: nothing
// was printed, and the user is told. The list of print paths names this table's rows (the
// report window's table scans the sources for print jobs); an entry of it without a row here
// fails.
#include "desk/common/tests/PrintPaths.h"
#include "desk/mainwin/tests/CatalogueFixture.h"
#include "testing/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace desk::test::printjobs {
namespace {

class PrintJobTableTest : public CatalogueTest, public ::testing::WithParamInterface<std::string> {
public:
    using CatalogueTest::click;
    using CatalogueTest::logOn;
    using CatalogueTest::section;
    using CatalogueTest::window_;
    using DeskTest::commonDialogs_;

protected:
    qvtest::RecordingPrinter printer_;
};

struct PrintRow {
    const char* reported;
    std::function<void(PrintJobTableTest&)> print;
};

const std::map<std::string, PrintRow>& printRows()
{
    static const std::map<std::string, PrintRow> table{
        {"Print List",
         {"Unable to finish printing the list, rc = 112",
          [](PrintJobTableTest& t) {
              t.logOn(1);
              t.click(t.section("All Reports"));
              t.commonDialogs_->respond(ui::CommonDialogKind::Printer,
                                        [](ui::CommonDialogData&) { return true; });
              t.window_->printList().Run();
          }}},
    };
    return table;
}

TEST_P(PrintJobTableTest, AJobWhoseEndFailsIsReported)
{
    const auto row = printRows().find(GetParam());
    ASSERT_NE(row, printRows().end()) << GetParam() << " has no row";
    expectAFailedEndShown(printer_, *boxes_, row->second.reported,
                          [&] { row->second.print(*this); });
}

INSTANTIATE_TEST_SUITE_P(EveryPrintPath, PrintJobTableTest,
                         ::testing::ValuesIn(rowsOfTable(kPrintPaths, "mainwin")), PlaceTestName{});

} // namespace
} // namespace desk::test::printjobs
