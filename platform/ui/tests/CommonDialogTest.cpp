// The common dialog control: scripted answers for form tests, and the Qt dialogs
// behind it driven through the modal runner.
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Printer.h"
#include "testing/PdfTools.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempDir.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(CommonDialog, FilterTextsBecomeNameFilters)
{
    // A description that already names its pattern is kept as it is; one without gets the patterns
    // appended in brackets, with Qt's space between them in place of the semicolon.
    EXPECT_EQ(fileDialogFilters(
                  QStringLiteral("Text (*.txt)|*.txt|Reports|*.rpt;*.RPT|All Files (*.*)|*.*")),
              (QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("Reports (*.rpt *.RPT)"),
                           QStringLiteral("All Files (*.*)")}));
    EXPECT_TRUE(fileDialogFilters(QString()).isEmpty());
    // Three parts make one whole pair and a description without a pattern, which yields no filter.
    EXPECT_EQ(fileDialogFilters(QStringLiteral("Odd|*.x|Dangling")).size(), 1);
}

TEST(CommonDialog, ScriptedAnswersReachTheControlAndCancelChangesNothing)
{
    auto dialogs = std::make_shared<qvtest::ScriptedCommonDialogs>();
    ScopedService<CommonDialogService> scope(dialogs);
    dialogs
        ->respond(CommonDialogKind::Font,
                  [](CommonDialogData& data) {
                      // These checks run while ShowFont() waits for its answer, so they see what
                      // the control handed over; the values written after them are what it must
                      // take back.
                      EXPECT_EQ(data.FontName, QStringLiteral("Courier New"));
                      EXPECT_EQ(data.Flags, cdlCFBoth);
                      data.FontName = QStringLiteral("Liberation Mono");
                      data.FontSize = 10.5;
                      data.FontBold = true;
                      return true;
                  })
        .cancel(CommonDialogKind::Open);

    CommonDialog dialog;
    dialog.FontName = QStringLiteral("Courier New");
    dialog.FontSize = 9;
    dialog.Flags = cdlCFBoth;
    ASSERT_TRUE(dialog.ShowFont());
    EXPECT_EQ(dialog.FontName, QStringLiteral("Liberation Mono"));
    EXPECT_DOUBLE_EQ(dialog.FontSize, 10.5);
    EXPECT_TRUE(dialog.FontBold);

    // The name is set beforehand so that a cancelled dialog that cleared or replaced it would be
    // noticed.
    dialog.FileName = QStringLiteral("keep.txt");
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, QStringLiteral("keep.txt"));
    // A fatal check, since the next line indexes the second entry. The font dialog is entry 0, the
    // cancelled open dialog entry 1.
    ASSERT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(dialogs->shown()[1].kind, CommonDialogKind::Open);
}

// Lets the control build the real Qt dialogs, but hands each one to a scripted answer instead of
// waiting for a user. The answer works on the live dialog object and returns the result code the
// control then acts on.
class QtDialogsTest : public ::testing::Test {
protected:
    ScopedService<CommonDialogService> real{nullptr}; // the Qt dialogs
    // Declared before `scope`, which is initialised from it; members are built in the order of
    // their declaration.
    std::shared_ptr<qvtest::ScriptedModalDialogs> modal =
        std::make_shared<qvtest::ScriptedModalDialogs>();
    ScopedService<ModalDialogRunner> scope{modal};
};

TEST_F(QtDialogsTest, SaveDialogReturnsTheFileAndTheFilterChosen)
{
    qvtest::TempDir dir;
    const QString target = QString::fromStdString(dir.file("export.rpt"));
    modal->respond([&](QDialog& dialog) {
        // The cast to a reference throws when the control opened another kind of dialog, so the
        // kind is checked along the way.
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(files.nameFilters().size(), 2);
        // FilterIndex counts from 1, so 2 selects the second pair, Reports.
        EXPECT_EQ(files.selectedNameFilter(), QStringLiteral("Reports (*.rpt)"));
        EXPECT_EQ(files.defaultSuffix(), QStringLiteral("rpt"));
        files.selectFile(target);
        return int(QDialog::Accepted);
    });
    CommonDialog dialog;
    dialog.Filter = QStringLiteral("Text|*.txt|Reports|*.rpt");
    dialog.FilterIndex = 2;
    dialog.DefaultExt = QStringLiteral("rpt");
    dialog.InitDir = QString::fromStdString(dir.path());
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, target);
    EXPECT_EQ(dialog.FileTitle, QStringLiteral("export.rpt"));
    EXPECT_EQ(dialog.FilterIndex, 2);
}

TEST_F(QtDialogsTest, FontAndColourDialogsReturnTheirChoice)
{
    // The three answers are queued up front and used in the order the dialogs open: the font
    // dialog, the colour dialog accepted, then the colour dialog rejected.
    modal->respond([](QDialog& dialog) {
        auto& fonts = dynamic_cast<QFontDialog&>(dialog);
        EXPECT_TRUE(fonts.testOption(QFontDialog::MonospacedFonts));
        QFont chosen(QStringLiteral("DejaVu Sans Mono"));
        chosen.setPointSizeF(11);
        chosen.setItalic(true);
        fonts.setCurrentFont(chosen);
        return int(QDialog::Accepted);
    });
    modal->respond([](QDialog& dialog) {
        auto& colours = dynamic_cast<QColorDialog&>(dialog);
        // The colour dialog opens on the control's own colour, which the cdlCCRGBInit flag below
        // asks for.
        EXPECT_EQ(colours.currentColor(), QColor(0x10, 0x20, 0x30));
        colours.setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
        return int(QDialog::Accepted);
    });
    modal->respond([](QDialog&) { return int(QDialog::Rejected); });

    CommonDialog dialog;
    dialog.Flags = cdlCFBoth | cdlCFFixedPitchOnly;
    ASSERT_TRUE(dialog.ShowFont());
    EXPECT_EQ(dialog.FontName, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_DOUBLE_EQ(dialog.FontSize, 11);
    EXPECT_TRUE(dialog.FontItalic);
    EXPECT_FALSE(dialog.FontBold);

    dialog.Flags = cdlCCRGBInit;
    dialog.Color = gdi::RGB(0x10, 0x20, 0x30);
    ASSERT_TRUE(dialog.ShowColor());
    EXPECT_EQ(dialog.Color, gdi::RGB(0xAA, 0xBB, 0xCC));
    // This call meets the rejecting answer, so the colour of the accepted call before it must
    // still stand.
    EXPECT_FALSE(dialog.ShowColor());
    EXPECT_EQ(dialog.Color, gdi::RGB(0xAA, 0xBB, 0xCC));
    EXPECT_EQ(modal->shown().size(), 3u);
}

// A face the font system maps by alias, or lacks and draws with another, is shown as the face
// drawn, and a size chosen alone in the dialog, as a user types it into the size box, keeps
// the face asked for.
TEST_F(QtDialogsTest, ASizeChosenAloneKeepsTheFaceEvenOneTheFontSystemMapsByAlias)
{
    for (const char* face : {"Courier New", "DejaVu Sans Mono", "Qv No Such Face"}) {
        SCOPED_TRACE(face);
        // Which family is drawn depends on the fonts installed, so it is asked of Qt here rather
        // than written down.
        const QString drawn = QFontInfo(QFont(QString::fromLatin1(face))).family();
        modal->respond([&](QDialog& dialog) {
            auto& fonts = dynamic_cast<QFontDialog&>(dialog);
            EXPECT_EQ(fonts.currentFont().family(), drawn) << "the face drawn is shown";
            QLineEdit* size = nullptr;
            // The size box is recognised by its text: it shows 10, the FontSize set on the control
            // below.
            for (QLineEdit* box : fonts.findChildren<QLineEdit*>())
                if (box->text() == QLatin1String("10")) size = box;
            // The ASSERT macros return without a value and cannot be used in a lambda that returns
            // int, hence the soft check and the test for null after it.
            EXPECT_NE(size, nullptr);
            if (size) size->setText(QStringLiteral("12"));
            return int(QDialog::Accepted);
        });
        CommonDialog dialog;
        dialog.FontName = QString::fromLatin1(face);
        dialog.FontSize = 10;
        dialog.Flags = cdlCFBoth;
        ASSERT_TRUE(dialog.ShowFont());
        // The name must be the face asked for, not `drawn`: taking over the dialog's family unseen
        // would replace a face that is mapped or not installed by its substitute.
        EXPECT_EQ(dialog.FontName, QString::fromLatin1(face));
        EXPECT_DOUBLE_EQ(dialog.FontSize, 12);
    }
}

TEST_F(QtDialogsTest, ThePrinterDialogWorksOnTheCurrentPrinterAndCancelKeepsItsSettings)
{
    Printer& printer = currentPrinter();
    // The printer starts with 2 copies, the control asks for 5 and the accepted dialog sets 3, so
    // each number found later tells where it came from.
    ASSERT_TRUE(printer.setCopies(2));
    modal->respond([](QDialog& dialog) {
        auto& print = dynamic_cast<QPrintDialog&>(dialog);
        // The dialog works on the program's own QPrinter, not on a copy. The 5 copies it opens
        // with are therefore set on that object, and a cancel has to bring back the 2.
        EXPECT_EQ(print.printer(), currentPrinter().qprinter().get());
        EXPECT_EQ(print.printer()->copyCount(), 5) << "opened with the control's copies";
        EXPECT_TRUE(print.testOption(QAbstractPrintDialog::PrintToFile))
            << "the PDF-file printer is listed even in the setup form";
        return int(QDialog::Rejected);
    });
    modal->respond([](QDialog& dialog) {
        dynamic_cast<QPrintDialog&>(dialog).printer()->setCopyCount(3);
        return int(QDialog::Accepted);
    });
    CommonDialog dialog;
    dialog.Copies = 5;
    dialog.Flags = cdlPDPrintSetup | cdlPDHidePrintToFile;
    EXPECT_FALSE(dialog.ShowPrinter());
    EXPECT_EQ(printer.copies(), 2);
    ASSERT_TRUE(dialog.ShowPrinter());
    EXPECT_EQ(dialog.Copies, 3);
    EXPECT_EQ(printer.copies(), 3) << "the choice is the program's printer's";
    // The current printer outlives this test, so its copies are set to 1 for those that follow.
    printer.setCopies(1);
}

// The setup form chooses a printer and prints nothing: its title and its OK say so; the
// print form keeps its own.
TEST_F(QtDialogsTest, ThePrinterSetupFormSaysWhatItDoes)
{
    struct Case {
        std::int32_t flags;
        const char* title;
        const char* ok;
    };
    // Hiding the print-to-file choice must not change the wording of the setup form, and without
    // the setup flag the form keeps Qt's title and button, whose ampersand marks the shortcut
    // letter.
    for (const Case c : {Case{cdlPDPrintSetup, "Print Setup", "OK"},
                         Case{cdlPDPrintSetup | cdlPDHidePrintToFile, "Print Setup", "OK"},
                         Case{0, "Print", "&Print"}}) {
        SCOPED_TRACE(c.title);
        QString title;
        QString ok;
        modal->respond([&](QDialog& dialog) {
            dialog.show();
            title = dialog.windowTitle();
            // Without a button box or an OK button `ok` stays empty, and the comparison after the
            // dialog reports it.
            if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
                if (QPushButton* button = buttons->button(QDialogButtonBox::Ok))
                    ok = button->text();
            return int(QDialog::Rejected);
        });
        CommonDialog dialog;
        dialog.Flags = c.flags;
        EXPECT_FALSE(dialog.ShowPrinter());
        EXPECT_EQ(title, QLatin1String(c.title));
        EXPECT_EQ(ok, QLatin1String(c.ok));
    }
}

TEST_F(QtDialogsTest, ThePrinterDialogListsThePdfFilePrinterAndItsFileServesTheNextJob)
{
    Printer& printer = currentPrinter();
    // The test switches the current printer to the PDF file, so the whole setup is kept here and
    // restored at the end.
    const Printer::Setup before = printer.setup();
    const qvtest::TempDir dir;
    const QString chosen = QString::fromStdString(dir.file("list.pdf"));
    modal->respond([&](QDialog& dialog) {
        dialog.show();
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        EXPECT_TRUE(printers && file);
        // Rejecting makes the ShowPrinter() assertion below end the test. The cast gives this
        // return the same type as dialog.result(), as a lambda with a deduced return type
        // requires.
        if (!printers || !file) return int(QDialog::Rejected);
        const int pdf = printers->findText(pdfFilePrinterName());
        EXPECT_GE(pdf, 0) << "listed under the printer layer's name";
        printers->setCurrentIndex(pdf);
        file->setText(chosen);
        // The dialog's own accept() runs so that it takes over the printer and file entered.
        // result() then tells whether it really closed as accepted, which a fixed Accepted would
        // hide.
        dialog.accept();
        return dialog.result();
    });
    CommonDialog dialog;
    dialog.Flags = cdlPDPrintSetup | cdlPDHidePrintToFile;
    ASSERT_TRUE(dialog.ShowPrinter());
    EXPECT_EQ(printer.deviceName(), pdfFilePrinterName());
    // The dialog itself prints nothing; this job, started afterwards, must land in the file chosen
    // there. The text is read back only after endDoc() has finished the document.
    ASSERT_TRUE(printer.print(QStringLiteral("CHOSEN IN THE DIALOG")));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_TRUE(qvtest::pdfText(chosen).contains(QStringLiteral("CHOSEN IN THE DIALOG")));
    printer.restore(before);
}

} // namespace
} // namespace ui
