// Printer setup: the kept page settings with the printer's own as defaults, applying them
// past values a printer refuses, OK and Cancel in the dialog on recording printers, and
// the warning without any printer.
#include "desk/reportwin/PrintDlg.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Printer.h"
#include "testing/NoPdfFilePrinter.h"
#include "testing/RecordingPrinter.h"
#include "testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Printer setup works on the current printer, which outlives a single test. The fixture therefore
// notes the page settings when it is built and applies them again when it is destroyed, after the
// recording printers local to a test body are gone. What the tests change on the printer does not
// reach the next test that way.
class PrinterSetupTest : public ReportWindowTest {
protected:
    PrinterSetupTest() : own_(PrinterPageSettings::of(ui::currentPrinter())) {}
    ~PrinterSetupTest() override { own_.applyTo(ui::currentPrinter()); }

    PrinterPageSettings own_;
};

TEST_F(PrinterSetupTest, KeptValuesDefaultToThePrintersOwnAndATextThatIsNoNumberReadsZero)
{
    const PrinterPageSettings defaults{2, ui::vbPRDPSimplex, ui::vbPRORPortrait, ui::vbPRPSA4};
    // Nothing is stored yet, so all four values come from the defaults.
    EXPECT_EQ(PrinterPageSettings::stored(defaults), defaults);
    setting("PrinterCopies", "3");
    setting("PrinterDuplex", "many");
    setting("PrinterOrientation", "2");
    setting("PrinterPaperSize", "99999");
    // A default stands in only for a missing entry. "many" is stored, so duplex reads 0 and not
    // the default simplex, and 99999 as a paper size reads 0 as well, not A4.
    EXPECT_EQ(PrinterPageSettings::stored(defaults),
              (PrinterPageSettings{3, 0, ui::vbPRORLandscape, 0}));
}

TEST_F(PrinterSetupTest, ApplyingSkipsWhatThePrinterRefusesAndSavingKeepsTheFourCodes)
{
    ui::Printer& printer = ui::currentPrinter();
    (void)printer.setPaperSize(ui::vbPRPSLetter);
    // The duplex 0 and the paper size 4711 are values the printer refuses. The copies and the
    // orientation still have to arrive, and the paper stays at the Letter set just before, which
    // is saved as "1".
    PrinterPageSettings{4, 0, ui::vbPRORLandscape, 4711}.applyTo(printer);
    const PrinterPageSettings now = PrinterPageSettings::of(printer);
    EXPECT_EQ(now.copies, 4);
    EXPECT_EQ(now.orientation, ui::vbPRORLandscape);
    EXPECT_EQ(now.paperSize, ui::vbPRPSLetter);
    now.save();
    EXPECT_EQ(setting("PrinterCopies"), "4");
    EXPECT_EQ(setting("PrinterOrientation"), "2");
    EXPECT_EQ(setting("PrinterPaperSize"), "1");
    // Compared with what the printer reports, since the refused 0 leaves its own duplex value in
    // place.
    EXPECT_EQ(setting("PrinterDuplex"), QString::number(now.duplex));
}

// The user, in the printer dialog, picks `device` and sets the page settings; the dialog
// then ends with OK (true) or Cancel (false).
qvtest::ScriptedCommonDialogs::Responder choose(const QString& device, bool ok)
{
    // Captures by value, because the responder runs later, when the dialog opens, and the
    // arguments of choose are gone by then.
    return [device, ok](ui::CommonDialogData& data) {
        ui::Printer& printer = ui::currentPrinter();
        EXPECT_TRUE(printer.selectDevice(device));
        (void)printer.setOrientation(ui::vbPRORLandscape);
        (void)printer.setPaperSize(ui::vbPRPSLegal);
        (void)printer.setDuplex(ui::vbPRDPVertical);
        // The copies travel in the dialog's data, while device, orientation, paper and duplex are
        // set on the printer at once. OK therefore has to carry the copies over, and Cancel has to
        // undo the rest.
        data.Copies = 4;
        return ok;
    };
}

TEST_F(PrinterSetupTest, OkMakesTheChosenPrinterCurrentAndSavesItsFourSettings)
{
    // Office becomes the current printer; Upstairs is only available, so it can become current
    // just by being chosen in the dialog.
    const qvtest::RecordingPrinter office({}, QStringLiteral("Office"));
    const qvtest::RecordingPrinter upstairs({}, QStringLiteral("Upstairs"),
                                            qvtest::RecordingPrinter::Selected::No);
    (void)ui::currentPrinter().setOrientation(ui::vbPRORPortrait);
    setting("PrinterCopies", "2");
    const auto version = com::makeObject<FakeVersion>(3);
    frmReportView* window = open(version.get());
    commonDialogs_->respond(ui::CommonDialogKind::Printer, [&](ui::CommonDialogData& data) {
        EXPECT_EQ(data.Flags, ui::cdlPDPrintSetup);
        EXPECT_EQ(data.Copies, 2) << "opened on the kept copies";
        // The kept copies are put on the printer before the dialog opens, not only into the
        // dialog's data.
        EXPECT_EQ(ui::currentPrinter().copies(), 2);
        return choose(upstairs.name(), true)(data);
    });
    window->menu("mnuFilePrintSetup").click();
    EXPECT_TRUE(boxes_->boxes().empty());
    ui::Printer& printer = ui::currentPrinter();
    EXPECT_EQ(printer.deviceName(), "Upstairs");
    EXPECT_EQ(printer.copies(), 4);
    EXPECT_EQ(setting("PrinterCopies"), "4");
    EXPECT_EQ(setting("PrinterOrientation"), "2");
    EXPECT_EQ(setting("PrinterPaperSize"), "5");
    EXPECT_EQ(setting("PrinterDuplex"), QString::number(printer.duplex()));

    // What prints next prints on the chosen printer.
    window->Activate();
    window->printing().print({true, false, false, QString(), false, false});
    EXPECT_TRUE(boxes_->boxes().empty());
    // Office stays without a call, which shows that the next print followed the choice.
    EXPECT_TRUE(office.context().calls().empty());
    ASSERT_FALSE(upstairs.context().calls().empty());
    EXPECT_EQ(upstairs.context().calls().front(), "StartDoc PAYROLL:12");
}

TEST_F(PrinterSetupTest, CancelLeavesThePrinterAndTheSettingsAsTheyWere)
{
    const qvtest::RecordingPrinter office({}, QStringLiteral("Office"));
    const qvtest::RecordingPrinter upstairs({}, QStringLiteral("Upstairs"),
                                            qvtest::RecordingPrinter::Selected::No);
    ui::Printer& printer = ui::currentPrinter();
    (void)printer.setOrientation(ui::vbPRORPortrait);
    (void)printer.setPaperSize(ui::vbPRPSA4);
    (void)printer.setCopies(1);
    // Differs from the 1 on the printer. The dialog opens on 3 and the user enters 4, so only a
    // real restore brings the printer back to 1.
    setting("PrinterCopies", "3");
    const auto version = com::makeObject<FakeVersion>(3);
    frmReportView* window = open(version.get());
    commonDialogs_->respond(ui::CommonDialogKind::Printer, choose(upstairs.name(), false));
    window->menu("mnuFilePrintSetup").click();
    EXPECT_EQ(printer.deviceName(), "Office");
    EXPECT_EQ(printer.orientation(), ui::vbPRORPortrait);
    EXPECT_EQ(printer.paperSize(), ui::vbPRPSA4);
    EXPECT_EQ(printer.copies(), 1) << "not even the kept copies it opened on";
    EXPECT_EQ(setting("PrinterCopies"), "3");
    // Only the copies were stored by this test, so a cancelled setup must leave the other three
    // entries missing.
    for (const char* key : {"PrinterOrientation", "PrinterPaperSize", "PrinterDuplex"})
        EXPECT_EQ(setting(key), "<none>") << key;
}

TEST_F(PrinterSetupTest, WithoutAPrinterTheSetupWarnsAndChangesNothing)
{
    // Without this the PDF-file printer would count as the current printer and the warning would
    // not appear.
    const qvtest::NoPdfFilePrinter noPdf;
    if (ui::currentPrinter().deviceName()) GTEST_SKIP() << "a printer is installed here";
    const auto version = com::makeObject<FakeVersion>(3);
    frmReportView* window = open(version.get());
    boxes_->answer(ui::vbOK);
    window->menu("mnuFilePrintSetup").click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Please install default printer.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbExclamation);
    // The warning comes in place of the printer dialog, not after it.
    EXPECT_TRUE(commonDialogs_->shown().empty());
    EXPECT_EQ(setting("PrinterCopies"), "<none>");
}

} // namespace
} // namespace desk::test
