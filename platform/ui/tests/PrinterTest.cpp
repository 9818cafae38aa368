// The printer object, written to PDF files and read back with poppler.
#include "platform/ui/Printer.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/Text.h"
#include "platform/ui/CommonDialog.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "testing/NoPdfFilePrinter.h"
#include "testing/PdfTools.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempDir.h"

#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace ui {
namespace {

// Halves to even, as the listing rounds its measures.
double roundEven(double value)
{
    // The default rounding mode sends a tie to the even neighbour, so 2.5 gives 2, where
    // std::round would give 3.
    return std::nearbyint(value);
}

// Member order matters: path is built from dir, and printer, declared last, is destroyed first,
// while the directory object still exists.
class PrinterTest : public ::testing::Test {
protected:
    PrinterTest()
    {
        printer.setOutputFile(path);
        printer.setPaperSize(vbPRPSLetter);
        printer.setFontName(QStringLiteral("Courier New"));
        printer.setFontSize(12);
    }
    qvtest::TempDir dir;
    QString path = QString::fromStdString(dir.file("list.pdf"));
    Printer printer;
};

TEST_F(PrinterTest, MeasuresInTwipsOfItsDeviceContext)
{
    const gdi::HDC dc = printer.hDC();
    const int dpi = gdi::GetDeviceCaps(dc, gdi::LOGPIXELSX);
    // A twip is 1/1440 inch, so pixels become twips by way of the resolution: 4800 pixels at 600
    // dpi are 8 inches, or 11520 twips.
    EXPECT_DOUBLE_EQ(printer.scaleWidth(), gdi::GetDeviceCaps(dc, gdi::HORZRES) * 1440.0 / dpi);
    EXPECT_DOUBLE_EQ(printer.scaleHeight(), gdi::GetDeviceCaps(dc, gdi::VERTRES) * 1440.0 / dpi);
    gdi::TEXTMETRIC tm;
    ASSERT_TRUE(gdi::GetTextMetrics(dc, tm));
    // The height without internal leading is the em height, which is what a point size measures;
    // at 600 dpi, 12 points make 12 * 600 / 72 = 100 pixels.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, std::lround(12.0 * dpi / 72)) << "12 points";
    EXPECT_EQ(gdi::GetTextFace(dc), "Courier New");
    // Courier New advances 0.6 em: 144 twips at 12 points.
    EXPECT_NEAR(printer.textWidth(QStringLiteral("X")), 144, 1440.0 / dpi);
    EXPECT_DOUBLE_EQ(printer.textWidth(QStringLiteral("XXXX")),
                     4 * printer.textWidth(QStringLiteral("X")));
    // The CR LF pair counts as one line break, so the text is two lines high, not three.
    EXPECT_DOUBLE_EQ(printer.textHeight(QStringLiteral("a\r\nb")),
                     2 * printer.textHeight(QStringLiteral("X")));

    const double portraitWidth = printer.scaleWidth();
    ASSERT_TRUE(printer.setOrientation(vbPRORLandscape));
    EXPECT_EQ(printer.orientation(), vbPRORLandscape);
    EXPECT_GT(printer.scaleWidth(), portraitWidth);
}

TEST_F(PrinterTest, PageSettingsUseTheDeviceModeNumbersAndRefuseOthers)
{
    EXPECT_EQ(printer.paperSize(), vbPRPSLetter);
    EXPECT_TRUE(printer.setPaperSize(vbPRPSA4));
    EXPECT_EQ(printer.paperSize(), vbPRPSA4);
    // A refused number returns false and leaves the earlier setting in force.
    EXPECT_FALSE(printer.setPaperSize(999));
    EXPECT_EQ(printer.paperSize(), vbPRPSA4);
    EXPECT_FALSE(printer.setOrientation(3));
    EXPECT_TRUE(printer.setDuplex(vbPRDPSimplex));
    EXPECT_FALSE(printer.setDuplex(vbPRDPHorizontal)) << "a PDF file has one side";
    EXPECT_EQ(printer.duplex(), vbPRDPSimplex);
    EXPECT_FALSE(printer.setDuplex(0));
    EXPECT_TRUE(printer.setCopies(3));
    EXPECT_EQ(printer.copies(), 3);
    EXPECT_FALSE(printer.setCopies(0));
    EXPECT_EQ(printer.copies(), 3);
}

TEST_F(PrinterTest, PrintsFramedPagesWithTextAndPageNumbers)
{
    const double w = roundEven(printer.textWidth(QStringLiteral("X")));
    const double h = roundEven(printer.textHeight(QStringLiteral("X")));
    const double W = roundEven(printer.scaleWidth() - 100);
    const double H = roundEven(printer.scaleHeight() - 100);
    // The first page is there without newPage(), so two passes make one such call and the two
    // pages counted in the file.
    for (int page = 1; page <= 2; ++page) {
        if (page > 1) {
            ASSERT_TRUE(printer.newPage());
        }
        EXPECT_EQ(printer.page(), page);
        ASSERT_TRUE(printer.box(50, 50, W, H));
        ASSERT_TRUE(printer.line(50, 2 * h, W, 2 * h));
        // A line leaves the current point at its end and print() returns X to 0, so both
        // coordinates are set again before each text.
        EXPECT_DOUBLE_EQ(printer.currentX(), W);
        // This is the left edge of a 31-character line centred in W: with w = 144 and W = 11420,
        // (11420 - 4464) / 2 = 3478. "Quivra" starts there and is not centred itself.
        printer.setCurrentX((W - 31 * w) / 2);
        printer.setCurrentY(0.5 * h);
        ASSERT_TRUE(printer.print(QStringLiteral("Quivra")));
        EXPECT_DOUBLE_EQ(printer.currentX(), 0) << "printing ends the line";
        EXPECT_DOUBLE_EQ(printer.currentY(), 0.5 * h + printer.textHeight(QStringLiteral("X")));
        // "Page 1" has six characters, hence 6 * w; a two-digit page number would sit half a
        // character right of centre.
        printer.setCurrentX((W - 6 * w) / 2);
        printer.setCurrentY(H - 1.5 * h);
        ASSERT_TRUE(printer.print(QStringLiteral("Page ") + QString::number(printer.page())));
    }
    printer.setCurrentX(w);
    printer.setCurrentY(7.5 * h);
    ASSERT_TRUE(printer.print(QStringLiteral("PAYROLL    Monthly payroll")));
    EXPECT_FALSE(dir.exists("list.pdf")) << "nothing is printed before the document ends";
    ASSERT_TRUE(printer.endDoc());
    // Ending the document also sets the page number back, so the next one starts at page 1.
    EXPECT_EQ(printer.page(), 1);

    EXPECT_EQ(qvtest::pdfPageCount(path), 2);
    const QString text = qvtest::pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2")));
    EXPECT_EQ(text.count(QStringLiteral("Quivra")), 2);
    // The blanks survive as a gap (pdftotext re-spaces what it reads).
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("PAYROLL +Monthly payroll"))));
}

TEST_F(PrinterTest, KilledOrEmptyDocumentsLeaveNoFile)
{
    EXPECT_TRUE(printer.endDoc()) << "nothing printed, nothing to end";
    ASSERT_TRUE(printer.print(QStringLiteral("gone")));
    ASSERT_TRUE(printer.killDoc());
    EXPECT_FALSE(dir.exists("list.pdf"));

    // Without a system printer and without the PDF-file printer there is nowhere to print.
    const qvtest::NoPdfFilePrinter noPdf;
    Printer nowhere;
    // Where the machine has a system printer the object has a device name, and the checks are
    // skipped rather than print to it.
    if (!nowhere.deviceName()) {
        EXPECT_FALSE(nowhere.print(QStringLiteral("lost")));
        EXPECT_TRUE(installedPrinters().empty());
    }
}

// No output file is set here, so the PDF-file printer has to ask for one through the dialog
// service, which the scripted dialogs answer. scope is built from dialogs and must be declared
// after it.
class PdfFilePrinterTest : public ::testing::Test {
protected:
    QString file(const char* name) const { return QString::fromStdString(dir.file(name)); }

    qvtest::TempDir dir;
    std::shared_ptr<qvtest::ScriptedCommonDialogs> dialogs =
        std::make_shared<qvtest::ScriptedCommonDialogs>();
    ScopedService<CommonDialogService> scope{dialogs};
};

TEST_F(PdfFilePrinterTest, IsListedAfterTheSystemsPrintersAndIsTheDefaultWithoutOne)
{
    const std::vector<PrinterInfo> printers = installedPrinters();
    ASSERT_FALSE(printers.empty());
    EXPECT_EQ(printers.back().deviceName, "Print to File (PDF)");
    EXPECT_EQ(printers.back().driverName, "Write PDF file");
    EXPECT_EQ(printers.back().port, "Local file");
    EXPECT_EQ(pdfFilePrinterName(), "Print to File (PDF)") << "as the print dialog names it";
    Printer printer;
    // With a system printer listed the default may be another device, so only a lone entry fixes
    // what a new Printer must name.
    if (printers.size() == 1) {
        EXPECT_EQ(printer.deviceName(), pdfFilePrinterName()) << "no system printer here";
        EXPECT_EQ(printer.driverName(), "Write PDF file");
        EXPECT_EQ(printer.port(), "Local file");
    }
}

TEST_F(PdfFilePrinterTest, EachDocumentGoesToTheFileTheUserChooses)
{
    Printer printer;
    ASSERT_TRUE(printer.selectDevice(pdfFilePrinterName()));
    printer.setDocName(QStringLiteral("PAYROLL:12"));
    const QString chosen = file("payroll.pdf");
    // The answer plays the user when print() below raises the dialog: it sees what the printer
    // proposes, puts the wanted path in FileName and returns true to accept.
    dialogs->respond(CommonDialogKind::Save, [&](CommonDialogData& data) {
        EXPECT_EQ(data.DialogTitle, "Save Print Output As");
        EXPECT_EQ(data.FileName, "PAYROLL_12.pdf") << "named for the document";
        EXPECT_TRUE(data.Flags & cdlOFNOverwritePrompt);
        EXPECT_EQ(data.DefaultExt, "pdf");
        data.FileName = chosen;
        return true;
    });
    ASSERT_TRUE(printer.print(QStringLiteral("FIRST DOCUMENT")));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_TRUE(qvtest::pdfText(chosen).contains(QStringLiteral("FIRST DOCUMENT")));

    // A cancel starts no document and writes nothing.
    dialogs->cancel(CommonDialogKind::Save);
    // The dialog comes up at a document's first print(), so a cancel shows as a failed print(),
    // and the last error tells the reason.
    EXPECT_FALSE(printer.print(QStringLiteral("LOST")));
    EXPECT_EQ(win::GetLastError(), win::ERROR_CANCELLED);

    // A file the print dialog named serves the next document alone, without asking.
    const QString named = file("named.pdf");
    // The name is set on the underlying QPrinter, past the Printer object, which must still pick
    // it up, use it once and report the same device.
    printer.qprinter()->setOutputFileName(named);
    EXPECT_EQ(printer.deviceName(), pdfFilePrinterName());
    ASSERT_TRUE(printer.print(QStringLiteral("NAMED IN THE DIALOG")));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_TRUE(qvtest::pdfText(named).contains(QStringLiteral("NAMED IN THE DIALOG")));
    EXPECT_EQ(printer.deviceName(), pdfFilePrinterName()) << "still the PDF-file printer";
    dialogs->chooseFile(CommonDialogKind::Save, file("third.pdf"));
    ASSERT_TRUE(printer.print(QStringLiteral("ASKED AGAIN")));
    ASSERT_TRUE(printer.endDoc());
    // Had the name outlived its document, the third text would have replaced the content of
    // named.pdf.
    EXPECT_TRUE(qvtest::pdfText(named).contains(QStringLiteral("NAMED IN THE DIALOG")));
    EXPECT_TRUE(qvtest::pdfText(file("third.pdf")).contains(QStringLiteral("ASKED AGAIN")));
    // The three are the dialogs for payroll.pdf, the cancel and third.pdf; named.pdf raised none.
    EXPECT_EQ(dialogs->shown().size(), 3u);
}

TEST_F(PdfFilePrinterTest, AFaceThePrinterLacksReadsBackAsTheFaceItPrintsIn)
{
    Printer printer;
    for (const char* present : {"Courier New", "Liberation Mono", "DejaVu Sans Mono"}) {
        printer.setFontName(QString::fromLatin1(present));
        EXPECT_EQ(printer.fontName(), present);
    }
    printer.setFontName(QStringLiteral("No Such Face Sans"));
    EXPECT_NE(printer.fontName(), "No Such Face Sans");
    EXPECT_FALSE(printer.fontName().isEmpty());
    // The name read back must be the face selected in the device context, not merely some other
    // name.
    EXPECT_EQ(gdi::GetTextFace(printer.hDC()), printer.fontName().toStdString());
}

TEST_F(PdfFilePrinterTest, AnAddedDeviceIsChosenByNameAndItsRemovalReturnsToTheDefault)
{
    const gdi::HDC recording = gdi::createRecordingDC();
    addPrintDevice(
        {QStringLiteral("Test Device"), QStringLiteral("Recorder"), QStringLiteral("here")},
        recording);
    // This is a reference to a shared printer, not a local one, so its setup is taken here and
    // given back at the end.
    Printer& printer = currentPrinter();
    const Printer::Setup before = printer.setup();
    EXPECT_EQ(installedPrinters().back().deviceName, "Test Device");
    ASSERT_TRUE(printer.selectDevice(QStringLiteral("Test Device")));
    EXPECT_EQ(printer.deviceName(), "Test Device");
    EXPECT_EQ(printer.driverName(), "Recorder");
    EXPECT_EQ(printer.hDC(), recording);
    ASSERT_TRUE(printer.setOrientation(vbPRORLandscape));
    const Printer::Setup onDevice = printer.setup();

    // A setup given back takes the device and its settings again.
    ASSERT_TRUE(printer.selectDevice(pdfFilePrinterName()));
    // Device and orientation both move away from what onDevice holds; otherwise restore() could
    // pass without doing anything.
    ASSERT_TRUE(printer.setOrientation(vbPRORPortrait));
    printer.restore(onDevice);
    EXPECT_EQ(printer.deviceName(), "Test Device");
    EXPECT_EQ(printer.orientation(), vbPRORLandscape);

    // The device is removed while it is selected, which has to move the printer off it. The DC is
    // deleted only afterwards, since the other order would leave the printer holding a dead
    // handle.
    removePrintDevice(QStringLiteral("Test Device"));
    EXPECT_NE(printer.hDC(), recording);
    EXPECT_EQ(printer.deviceName(), before.deviceName) << "the default device";
    printer.restore(before);
    gdi::DeleteDC(recording);
}

} // namespace
} // namespace ui
