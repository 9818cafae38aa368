// Every print path of the report window, on a printer whose end of the document fails (the
// printer does not take it, the PDF file cannot be put in place): nothing was printed, and
// a box says so. The print jobs are found in the sources of desk/ and lens/: one without
// an entry in the list of print paths fails, and so does an entry of this table without a
// row.
#include "desk/common/tests/PrintPaths.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/VersionPrinting.h"
#include "desk/reportwin/frmAnnotationLst.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "testing/RecordingPrinter.h"

#include <QAction>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace desk::test::printjobs {
namespace {

class PrintJobTableTest : public ReportWindowTest,
                          public ::testing::WithParamInterface<std::string> {
public:
    using DeskTest::boxes_;
    using DeskTest::commonDialogs_;
    using DeskTest::script_;
    using ReportWindowTest::server_;

    PrintJobTableTest() { server_->setServerConnection(fakeClient()); }

    // A report window over a version of five pages, noted on pages 2 and 4, shown at page 3.
    frmReportView& window()
    {
        version_ = com::makeObject<FakeVersion>(5);
        version_->notedPages = {2, 4};
        for (const std::int32_t page : version_->notedPages)
            version_->notes[page] = u"\r\n\r\nADA 1/2/26 10:00:00\r\nabout page " +
                                    QString::number(page).toStdU16String();
        frmReportView* w = open(version_.get(), nullptr, 0, 3);
        w->Activate();
        return *w;
    }

protected:
    qvtest::RecordingPrinter printer_;
    com::ComPtr<FakeVersion> version_;
};

struct PrintRow {
    // What the box says.
    const char* reported;
    // Prints through the path.
    std::function<void(PrintJobTableTest&)> print;
};

const std::map<std::string, PrintRow>& printRows()
{
    static const std::map<std::string, PrintRow> table{
        {"report page",
         {"Error printing report",
          [](PrintJobTableTest& t) {
              t.window().printing().print({true, false, false, QString(), false, false});
          }}},
        {"report pages",
         {"Error printing report",
          [](PrintJobTableTest& t) {
              t.window().printing().print(
                  {false, true, false, QStringLiteral("2-4"), false, false});
          }}},
        {"note list",
         {"Unable to finish printing the notes, rc = 112",
          [](PrintJobTableTest& t) {
              frmReportView& w = t.window();
              w.notes().ShowNoteList();
              frmAnnotationLst& shown = *w.notes().NoteListWindow();
              shown.show();
              t.commonDialogs_->respond(ui::CommonDialogKind::Printer,
                                        [](ui::CommonDialogData&) { return true; });
              shown.menu(QStringLiteral("mnuPrint")).click();
              shown.hide();
          }}},
        {"print version",
         {"These versions were not printed:\r\nPAYROLL 1",
          [](PrintJobTableTest& t) {
              t.script_->versionPages = 2;
              PrintVersionsRequest request{.server = t.server_,
                                           .reportName = QStringLiteral("PAYROLL")};
              request.rows.push_back({1, QStringLiteral("         1"), QStringLiteral("1,001")});
              printVersionRows(request, false, false);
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
                         ::testing::ValuesIn(rowsOfTable(kPrintPaths, "reportwin")),
                         PlaceTestName{});

// Whether a source runs a print job: a document started or ended on a printer.
bool runsAPrintJob(const QString& code)
{
    static const QRegularExpression job(
        QStringLiteral("startPrintJob\\(|endPrintJob\\(|(\\.|->)hDC\\(\\)|\\b(Start|End|start|end)"
                       "Doc\\(|QPdfWriter|QPrinter\\b|qprinter\\(\\)"));
    return job.match(code).hasMatch();
}

// The scan sees a print job however a source runs it: through a pointer to the printer, by
// its end alone, or by painting on the Qt printer the desk's printer wraps.
TEST(PrintJobTable, TheScanSeesAPrintJobHoweverItRuns)
{
    for (const char* code : {
             "const auto dc = static_cast<std::int32_t>(printer->hDC());",
             "if (!printer.endDoc()) tell(failure);",
             "if (gdi::EndDoc(dc) <= 0) return false;",
             "QPainter painter(printer.qprinter());",
             "document.print(printer->qprinter());",
         })
        EXPECT_TRUE(runsAPrintJob(QString::fromLatin1(code))) << code;
}

// The sources that run a print job each have an entry in the list of print paths.
TEST(PrintJobTable, EverySourceThatPrintsHasARow)
{
    const QStringList found =
        sourcesWhere(QStringLiteral(QVDESK_SOURCE_DIR), {"desk", "lens"}, runsAPrintJob);
    QStringList unlisted;
    for (const QString& relative : found)
        if (!placeListed(kPrintPaths, relative.toStdString())) unlisted << relative;
    EXPECT_FALSE(found.isEmpty()) << "the scan found no print job";
    EXPECT_EQ(unlisted, QStringList()) << "each runs a print job and has no row";
    // Each entry's row is in this table or the main window's.
    for (const TablePlace& path : kPrintPaths)
        if (path.table == "reportwin") {
            EXPECT_TRUE(printRows().count(std::string(path.row))) << path.row;
        } else {
            EXPECT_EQ(path.table, "mainwin") << path.row;
        }
}

} // namespace
} // namespace desk::test::printjobs
