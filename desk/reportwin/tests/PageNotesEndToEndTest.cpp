// Page notes and page printing through the real QvLink and the stand-in server over the demo
// catalogue: a note added on page 3 and saved as the page is left, Go To Annotation back to
// it, and pages 2 to 3 printed into a PDF file read back.
#include "desk/common/ReportOpeners.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/frmAnnotationNew.h"
#include "desk/reportwin/frmGotoAnnotation.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Menu.h"
#include "testing/PdfTools.h"
#include "testing/TempDir.h"
#include "testserver/ServerState.h"

#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <optional>

namespace desk::test {
namespace {

using NotesEndToEndTest = DemoReportTest;

TEST_F(NotesEndToEndTest, ANoteKeptOnPageThreeFoundAgainThenPagesPrintedToPdf)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    (void)viewer.goToPage(3);
    ASSERT_EQ(viewer.pageNumber(), 3);

    window->menu(QStringLiteral("mnuEditAnnotation")).click();
    frmAnnotation* notes = window->notes().NoteWindow();
    ASSERT_NE(notes, nullptr);
    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmAnnotationNew&>(shown);
        dialog.edtAnnotation().setPlainText(QStringLiteral("Paid in full"));
        dialog.btnAddAnnotation_Click();
        return int(QDialog::Accepted);
    });
    notes->btnAddAnnotation_Click();
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(viewer.pageNumber(), 4);
    EXPECT_TRUE(boxes_->boxes().empty());
    std::string kept;
    demo_->server().inspect([&](testserver::ServerState& state) {
        kept = state.catalogue.reportContent.of("INVOICE", 24).notes[3];
    });
    EXPECT_TRUE(kept.starts_with("\r\n\r\nCLERK ")) << kept;
    EXPECT_TRUE(kept.ends_with("\r\nPaid in full")) << kept;

    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmGotoAnnotation&>(shown);
        const auto found = dialog.lvAnnPageNums().findItems("3", Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty()) dialog.lvAnnPageNums().setCurrentItem(found[0]);
        dialog.btnOK_Click();
        return int(QDialog::Accepted);
    });
    window->menu(QStringLiteral("mnuEditGotoAnnotation")).click();
    EXPECT_EQ(viewer.pageNumber(), 3);
    EXPECT_TRUE(notes->edtAnnotation().toPlainText().endsWith("Paid in full"));

    const qvtest::TempDir dir;
    const QString pdf = QString::fromStdString(dir.path()) + QStringLiteral("/pages.pdf");
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, pdf);
    window->printing().print({false, true, false, QStringLiteral("2-3"), false, true});
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(qvtest::pdfPageCount(pdf), 2);
    const QString text = qvtest::pdfText(pdf);
    const QString second = firstAccountOn(*window->Report(), 2);
    const QString third = firstAccountOn(*window->Report(), 3);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(text.contains(second)) << text.toStdString();
    EXPECT_TRUE(text.contains(third));
    ASSERT_TRUE(window->close());
}

} // namespace
} // namespace desk::test
