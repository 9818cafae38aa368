// Printer setup: the kept page settings with the printer's own as defaults, applying them
// past values a printer refuses, and the warning without a printer.
#include "desk/reportwin/PrintDlg.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Printer.h"

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class PrinterSetupTest : public ReportWindowTest {
protected:
    PrinterSetupTest() : own_(PrinterPageSettings::of(ui::currentPrinter())) {}
    ~PrinterSetupTest() override { own_.applyTo(ui::currentPrinter()); }

    PrinterPageSettings own_;
};

TEST_F(PrinterSetupTest, KeptValuesDefaultToThePrintersOwnAndATextThatIsNoNumberReadsZero)
{
    const PrinterPageSettings defaults{2, ui::vbPRDPSimplex, ui::vbPRORPortrait, ui::vbPRPSA4};
    EXPECT_EQ(PrinterPageSettings::stored(defaults), defaults);
    setting("PrinterCopies", "3");
    setting("PrinterDuplex", "many");
    setting("PrinterOrientation", "2");
    setting("PrinterPaperSize", "99999");
    EXPECT_EQ(PrinterPageSettings::stored(defaults),
              (PrinterPageSettings{3, 0, ui::vbPRORLandscape, 0}));
}

TEST_F(PrinterSetupTest, ApplyingSkipsWhatThePrinterRefusesAndSavingKeepsTheFourCodes)
{
    ui::Printer& printer = ui::currentPrinter();
    (void)printer.setPaperSize(ui::vbPRPSLetter);
    PrinterPageSettings{4, 0, ui::vbPRORLandscape, 4711}.applyTo(printer);
    const PrinterPageSettings now = PrinterPageSettings::of(printer);
    EXPECT_EQ(now.copies, 4);
    EXPECT_EQ(now.orientation, ui::vbPRORLandscape);
    EXPECT_EQ(now.paperSize, ui::vbPRPSLetter);
    now.save();
    EXPECT_EQ(setting("PrinterCopies"), "4");
    EXPECT_EQ(setting("PrinterOrientation"), "2");
    EXPECT_EQ(setting("PrinterPaperSize"), "1");
    EXPECT_EQ(setting("PrinterDuplex"), QString::number(now.duplex));
}

TEST_F(PrinterSetupTest, WithoutAPrinterTheSetupWarnsAndChangesNothing)
{
    if (ui::currentPrinter().deviceName()) GTEST_SKIP() << "a printer is installed here";
    const auto version = com::makeObject<FakeVersion>(3);
    frmReportView* window = open(version.get());
    boxes_->answer(ui::vbOK);
    window->menu("mnuFilePrintSetup").click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Please install default printer.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbExclamation);
    EXPECT_TRUE(commonDialogs_->shown().empty());
    EXPECT_EQ(setting("PrinterCopies"), "<none>");
}

} // namespace
} // namespace desk::test
