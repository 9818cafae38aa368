// Page printing: the Print dialog's checks and what it answers, and printing through the
// registered viewer into PDF files read back.
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmPrintReport.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Printer.h"
#include "testing/PdfTools.h"
#include "testing/TempDir.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class PrintReportTest : public ReportWindowTest {
protected:
    // A dialog of `pages` pages, not loaded, with the range typed.
    frmPrintReport& dialog(std::int32_t pages, const QString& range)
    {
        dialog_ = std::make_unique<frmPrintReport>(nullptr);
        dialog_->setPageCount(pages);
        dialog_->optRange().setChecked(true);
        dialog_->edtRange().setText(range);
        return *dialog_;
    }
    QString file(const char* name) const
    {
        return QString::fromStdString(dir_.path()) + QLatin1Char('/') + QLatin1String(name);
    }

    std::unique_ptr<frmPrintReport> dialog_;
    qvtest::TempDir dir_;
};

TEST_F(PrintReportTest, PrintTakesOnlyARangeThatPassesAndHandsItOnAsTyped)
{
    const struct {
        const char* range;
        std::int32_t pages;
        const char* box; // "" when the dialog closes
    } cases[] = {{" 1, 3-5 ,7 ", 7, ""},
                 {"1, 3-5 ,7", 6, "Range field is greater than number of pages."},
                 {"   ", 7, "Range is required"},
                 {"3,2", 7, "Range expressions are out of order."},
                 {"1.5", 7, "Non-numeric field in range expression."}};
    for (const auto& c : cases) {
        frmPrintReport& d = dialog(c.pages, QString::fromLatin1(c.range));
        if (*c.box) boxes_->answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        EXPECT_EQ(d.btnPrint_Click(), !*c.box) << c.range;
        EXPECT_EQ(d.Ok(), !*c.box) << c.range;
        if (*c.box) {
            ASSERT_EQ(boxes_->boxes().size(), before + 1) << c.range;
            EXPECT_EQ(boxes_->boxes().back().text, c.box);
            EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);
        } else {
            EXPECT_TRUE(d.PrintRange());
            EXPECT_FALSE(d.PrintCurrent());
            EXPECT_EQ(d.range(), c.range);
        }
    }
}

TEST_F(PrintReportTest, TheDialogKeepsFitToPageAndOpensOnlyWithPagesAndAPrinter)
{
    frmPrintReport& d = dialog(3, QString());
    d.optCurrent().setChecked(true);
    EXPECT_FALSE(d.edtRange().isEnabled());
    d.chkFitToPage().setChecked(false);
    EXPECT_TRUE(d.btnPrint_Click());
    EXPECT_EQ(setting("PrinterFitToPage"), "0");
    EXPECT_TRUE(d.range().isEmpty());

    frmPrintReport& none = dialog(0, QString());
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(none.Load());
    EXPECT_EQ(boxes_->boxes().back().text, "Internal error, PageCount is required");
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbCritical);
    if (ui::currentPrinter().deviceName()) return;
    frmPrintReport& noPrinter = dialog(3, QString());
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(noPrinter.Load());
    EXPECT_EQ(boxes_->boxes().back().text, "Please install default printer.");
}

TEST_F(PrintReportTest, ARangeOrTheCurrentPagePrintsIntoTheFileTheSaveDialogNames)
{
    const auto version = com::makeObject<FakeVersion>(5);
    for (int page = 1; page <= 5; ++page) {
        const std::string n = std::to_string(page);
        version->pageText[page] = "PAGE " + n + " LINE 1\r\nPAGE " + n + " LINE 2\r\n";
    }
    frmReportView* window = open(version.get(), nullptr, 0, 4);
    window->Activate();
    const QString ranged = file("range.pdf");
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, ranged);
    window->printing().print({false, true, false, QStringLiteral("2-3"), true, true});
    ASSERT_EQ(commonDialogs_->shown().size(), 1u);
    EXPECT_TRUE(commonDialogs_->shown()[0].data.Flags & ui::cdlOFNOverwritePrompt);
    EXPECT_EQ(qvtest::pdfPageCount(ranged), 2);
    const QString text = qvtest::pdfText(ranged);
    EXPECT_TRUE(text.contains("PAGE 2 LINE 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("PAGE 3 LINE 2")) << text.toStdString();
    EXPECT_FALSE(text.contains("PAGE 1 LINE"));
    EXPECT_FALSE(text.contains("PAGE 4 LINE"));
    EXPECT_EQ(window->QvLens1().pageNumber(), 4) << "the viewer keeps its page";

    const QString current = file("current.pdf");
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, current);
    window->printing().print({true, false, false, QString(), false, true});
    EXPECT_EQ(qvtest::pdfPageCount(current), 1);
    EXPECT_TRUE(qvtest::pdfText(current).contains("PAGE 4 LINE 1"));

    // Cancel in the save dialog prints nothing.
    commonDialogs_->cancel(ui::CommonDialogKind::Save);
    window->printing().print({true, false, false, QString(), false, true});
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(PrintReportTest, AViewerThatCannotPrintGivesTheError)
{
    const auto version = com::makeObject<FakeVersion>(3);
    frmReportView* window = open(version.get());
    window->Activate();
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, file("missing/dir/out.pdf"));
    boxes_->answer(ui::vbOK);
    window->printing().print({false, false, false, QString(), false, true});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Error printing report");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbCritical);
    EXPECT_FALSE(QFile::exists(file("missing/dir/out.pdf")));
}

} // namespace
} // namespace desk::test
