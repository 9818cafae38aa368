// The note and print forms as shown, at 96 and 144 DPI: the sizes kept in twips, the rows
// and lines each form shows, where the focus starts or goes after a refusal, and the order
// Tab takes; and the note list's File > Print of the lines it shows into a PDF file.
#include "desk/reportwin/NoteLook.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/frmAnnotationLst.h"
#include "desk/reportwin/frmAnnotationNew.h"
#include "desk/reportwin/frmGotoAnnotation.h"
#include "desk/reportwin/frmPrintReport.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Printer.h"
#include "platform/ui/Twips.h"
#include "platform/win/Errors.h"
#include "testing/PdfTools.h"
#include "testing/QtPrinters.h"
#include "testing/RecordingPrinter.h"
#include "testing/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

void showActive(QWidget& form)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Whether the whole of `rect` lies inside `area`'s visible part.
bool fullyShown(const QWidget& area, const QRect& rect)
{
    return area.rect().contains(rect);
}

class NoteFormsTest : public ReportWindowTest, public ::testing::WithParamInterface<int> {
protected:
    // A report window on page 5 of a version noted on pages 3, 12 and 100.
    frmReportView& window()
    {
        version_ = com::makeObject<FakeVersion>(120);
        version_->notedPages = {3, 12, 100};
        for (const std::int32_t page : version_->notedPages)
            version_->notes[page] = u"\r\n\r\nADA 1/2/26 10:00:00\r\nabout page " +
                                    QString::number(page).toStdU16String();
        version_->notes[5] = u"\r\n\r\nADA 1/2/26 10:00:00\r\nfirst\r\nsecond";
        frmReportView* w = open(version_.get(), nullptr, 0, 5);
        w->Activate();
        return *w;
    }
    [[nodiscard]] static int px(int twips) { return ui::twipsToPixels(twips); }

    gdi::ScopedDpi formDpi_{GetParam()};
    com::ComPtr<FakeVersion> version_;
};

INSTANTIATE_TEST_SUITE_P(Dpi, NoteFormsTest, ::testing::Values(96, 144));

TEST_P(NoteFormsTest, TheNoteWindowKeepsItsTwipsSizeAndShowsTheNoteAboveItsButton)
{
    frmReportView& w = window();
    w.notes().mnuEditAnnotation_Click();
    frmAnnotation& notes = *w.notes().NoteWindow();
    showActive(notes);
    // Its twips height; wider only where its caption needs it to be read whole.
    EXPECT_EQ(notes.geometry().height(), px(4500));
    EXPECT_GE(notes.geometry().width(), px(4500));

    QPlainTextEdit& text = notes.edtAnnotation();
    QPushButton& button = notes.btnAddAnnotation();
    const QWidget& area = *notes.centralWidget();
    EXPECT_EQ(text.geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(text.width(), area.width());
    EXPECT_TRUE(button.isVisible());
    EXPECT_EQ(button.x(), px(50));
    EXPECT_GT(button.y(), text.geometry().bottom());
    EXPECT_TRUE(fullyShown(area, button.geometry()));
    // Both entry lines of the note are in sight from the top.
    const int lines = text.viewport()->height() / text.fontMetrics().lineSpacing();
    EXPECT_GE(lines, 5);
    EXPECT_EQ(text.cursorForPosition(QPoint(0, 0)).blockNumber(), 0);

    // Tab leaves the button for the note text; there every key, Tab too, is answered with
    // the box and the focus stays.
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &text);
    boxes_->answer(ui::vbOK);
    QTest::keyClick(&text, Qt::Key_Tab);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "Unable to edit annotations directly. Use 'Add Note to this Page'");
    EXPECT_EQ(QApplication::focusWidget(), &text);
    notes.hide();
}

// Esc closes the note window as File > Close does, from its text or its button, and asks
// nothing: it types no character the note text would refuse.
TEST_P(NoteFormsTest, EscClosesTheNoteWindow)
{
    frmReportView& w = window();
    for (const char* focus : {"edtAnnotation", "btnAddAnnotation"}) {
        SCOPED_TRACE(focus);
        w.notes().mnuEditAnnotation_Click();
        frmAnnotation& notes = *w.notes().NoteWindow();
        showActive(notes);
        auto* control = notes.findChild<QWidget*>(QString::fromLatin1(focus));
        ASSERT_NE(control, nullptr);
        control->setFocus();
        const std::size_t boxes = boxes_->boxes().size();
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_FALSE(notes.isVisible());
        EXPECT_EQ(boxes_->boxes().size(), boxes) << "no box";
    }
}

// A report window low on the screen (as Cascade All leaves the last one): the note window opens
// below its menu and toolbars, made shorter to end on the screen, not moved back over them.
TEST_P(NoteFormsTest, TheNoteWindowStaysBelowTheToolbarsAndOnTheScreen)
{
    QMainWindow report;
    report.menuBar()->addMenu(QStringLiteral("&File"));
    report.addToolBar(QStringLiteral("Export"))->addAction(QStringLiteral("Run"));
    report.setCentralWidget(new QWidget(&report));
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    report.setGeometry(room.left() + 10, room.bottom() - px(3500), px(9000), px(3000));
    report.show();
    const QToolBar& toolbar = *report.findChild<QToolBar*>();
    const int barsBottom = toolbar.mapToGlobal(QPoint(0, toolbar.height() - 1)).y();
    ASSERT_GT(barsBottom + px(4500), room.bottom()) << "a note window of 4500 twips would not fit";
    QWidget note;
    placeNoteWindow(note, &report, NoteWindowSettings{});
    EXPECT_GT(note.frameGeometry().top(), barsBottom) << "the toolbars stay in sight";
    EXPECT_LE(note.frameGeometry().bottom(), room.bottom()) << "the note window ends on the screen";
}

TEST_P(NoteFormsTest, TheNewNoteDialogStartsInItsTextWhereEnterStartsALine)
{
    frmAnnotationNew dialog(nullptr);
    dialog.setUser(QStringLiteral("ADA"));
    showActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtAnnotation());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed border";
    QPlainTextEdit& text = dialog.edtAnnotation();
    EXPECT_GE(text.viewport()->height() / text.fontMetrics().lineSpacing(), 5);

    QTest::keyClicks(&text, QStringLiteral("one"));
    QTest::keyClick(&text, Qt::Key_Return);
    QTest::keyClicks(&text, QStringLiteral("two"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(text.toPlainText(), "one\ntwo");
    EXPECT_EQ(tabOrder(), (QStringList{"edtAnnotation", "btnAddAnnotation", "btnCancel"}));

    dialog.btnAddAnnotation().setFocus();
    QTest::keyClick(&dialog.btnAddAnnotation(), Qt::Key_Space);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.retNote().endsWith("\r\none\r\ntwo"));
}

// The dialog has no cancel button: Esc, in the text or on a button, leaves it open with what
// was typed.
TEST_P(NoteFormsTest, EscLeavesTheNewNoteDialogOpenWithItsText)
{
    frmAnnotationNew dialog(nullptr);
    dialog.setUser(QStringLiteral("ADA"));
    showActive(dialog);
    QPlainTextEdit& text = dialog.edtAnnotation();
    QTest::keyClicks(&text, QStringLiteral("kept"));
    for (QWidget* focus :
         {static_cast<QWidget*>(&text), static_cast<QWidget*>(&dialog.btnAddAnnotation()),
          static_cast<QWidget*>(&dialog.btnCancel())}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << focus->objectName().toStdString();
    }
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(text.toPlainText(), "kept");
    EXPECT_TRUE(dialog.retNote().isEmpty());
    dialog.btnCancel_Click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(NoteFormsTest, ThePrintDialogTabsThroughItsGroupsAndARefusedRangeTakesTheFocus)
{
    frmPrintReport dialog(nullptr);
    dialog.setPageCount(7);
    showActive(dialog);
    const std::initializer_list<const QWidget*> rows = {
        &dialog.lblPrinter(), &dialog.optAll(),    &dialog.optCurrent(), &dialog.optRange(),
        &dialog.edtRange(),   &dialog.optFilter(), &dialog.chkToFile(),  &dialog.chkFitToPage()};
    for (const QWidget* row : rows)
        EXPECT_TRUE(row->isVisible()) << row->objectName().toStdString();
    EXPECT_TRUE(dialog.optCurrent().isChecked());
    EXPECT_FALSE(dialog.edtRange().isEnabled());
    // The first stop is a button, so the default button takes the focus: Enter prints.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "btnPrint");
    EXPECT_EQ(tabOrder(), (QStringList{"btnPrint", "btnCancel", "btnHelp", "btnSetup", "optCurrent",
                                       "chkToFile", "chkFitToPage"}));

    dialog.optRange().click();
    EXPECT_TRUE(dialog.edtRange().isEnabled());
    dialog.optRange().setFocus();
    EXPECT_EQ(tabOrder(), (QStringList{"optRange", "edtRange", "chkToFile", "chkFitToPage",
                                       "btnPrint", "btnCancel", "btnHelp", "btnSetup"}));

    QTest::keyClicks(&dialog.edtRange(), QStringLiteral("3,2"));
    dialog.chkToFile().setFocus();
    boxes_->answer(ui::vbOK);
    QTest::keyClick(&dialog.chkToFile(), Qt::Key_Return);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Range expressions are out of order.");
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtRange());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Ok());
    dialog.hide();
}

TEST_P(NoteFormsTest, GoToAnnotationShowsEveryPageAndTakesTheOneChosenByKeys)
{
    window();
    frmGotoAnnotation dialog(nullptr);
    dialog.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    ASSERT_TRUE(dialog.Load());
    showActive(dialog);
    QListWidget& list = dialog.lvAnnPageNums();
    ASSERT_EQ(list.count(), 3);
    for (int row = 0; row < list.count(); ++row)
        EXPECT_TRUE(fullyShown(*list.viewport(), list.visualItemRect(list.item(row)))) << row;
    EXPECT_EQ(QApplication::focusWidget(), &list);
    EXPECT_EQ(tabOrder(), (QStringList{"lvAnnPageNums", "btnOK", "btnCancel", "btnHelp"}));

    // The list took the focus from the keyboard: the page it draws as current is chosen.
    EXPECT_TRUE(list.item(0)->isSelected());
    // Enter with no page chosen keeps the dialog open.
    list.clearSelection();
    boxes_->answer(ui::vbOK);
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Please select a page number.");
    EXPECT_FALSE(dialog.Ok());
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(dialog.PageNum(), 12);
}

// The list of noted pages breaks off: Go To Annotation does not open on the pages read so
// far, and the note list is not shown without the rest; each says the list was not read.
TEST_P(NoteFormsTest, NotedPagesThatCannotBeReadAreReportedNotShownAsFewerNotes)
{
    frmReportView& w = window();
    version_->notedPagesFailAt = 1;
    frmGotoAnnotation dialog(nullptr);
    dialog.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The pages that hold notes could not be read from the server."));

    boxes_->answer(ui::vbOK);
    w.notes().ShowNoteList();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[1].text,
              QStringLiteral("The pages that hold notes could not be read from the server."));
    EXPECT_TRUE(!w.notes().NoteListWindow() || !w.notes().NoteListWindow()->isVisible());

    version_->notedPagesFailAt.reset();
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.lvAnnPageNums().count(), 3);
}

TEST_P(NoteFormsTest, GoToAnnotationCancelsOnEscape)
{
    window();
    frmGotoAnnotation dialog(nullptr);
    dialog.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    ASSERT_TRUE(dialog.Load());
    showActive(dialog);
    QTest::keyClick(&dialog.lvAnnPageNums(), Qt::Key_Down);
    QTest::keyClick(&dialog.lvAnnPageNums(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Ok());
    EXPECT_EQ(dialog.PageNum(), -1);
}

TEST_P(NoteFormsTest, TheNoteListFillsItsTwipsSizedWindowFromTheFirstBanner)
{
    frmReportView& w = window();
    w.notes().ShowNoteList();
    frmAnnotationLst& list = *w.notes().NoteListWindow();
    showActive(list);
    EXPECT_EQ(list.geometry().height(), px(4500));
    EXPECT_GE(list.geometry().width(), px(4500));
    QPlainTextEdit& text = list.Text1();
    EXPECT_EQ(text.geometry(), list.centralWidget()->rect());
    EXPECT_EQ(QApplication::focusWidget(), &text);
    EXPECT_EQ(text.cursorForPosition(QPoint(0, 0)).block().text(), QString(54, QLatin1Char('>')));
    EXPECT_GE(text.viewport()->height() / text.fontMetrics().lineSpacing(), 5);
    list.hide();
}

// File > Print of the note list, into a PDF file instead of the device.
class NoteListPrintTest : public NoteFormsTest {
protected:
    NoteListPrintTest() { ui::currentPrinter().setOutputFile(pdf_); }
    ~NoteListPrintTest() override { ui::currentPrinter().setOutputFile(QString()); }

    // The list of 30 noted pages, shown.
    frmAnnotationLst& list()
    {
        frmReportView& w = window();
        version_->notedPages.clear();
        for (std::int32_t page = 1; page <= 30; ++page) {
            version_->notedPages.push_back(page);
            version_->notes[page] = u"\r\n\r\nADA 1/2/26 10:00:00\r\nabout page " +
                                    QString::number(page).toStdU16String();
        }
        w.notes().ShowNoteList();
        frmAnnotationLst& shown = *w.notes().NoteListWindow();
        shown.show();
        return shown;
    }

    qvtest::TempDir dir_;
    const QString pdf_ = QString::fromStdString(dir_.path()) + QStringLiteral("/notes.pdf");
};

INSTANTIATE_TEST_SUITE_P(Dpi, NoteListPrintTest, ::testing::Values(96, 144));

TEST_P(NoteListPrintTest, PrintTakesTheLinesInSightAndCancelPrintsNothing)
{
    frmAnnotationLst& shown = list();
    commonDialogs_->cancel(ui::CommonDialogKind::Printer);
    shown.menu(QStringLiteral("mnuPrint")).click();
    EXPECT_FALSE(QFile::exists(pdf_));

    commonDialogs_->respond(ui::CommonDialogKind::Printer,
                            [](ui::CommonDialogData&) { return true; });
    shown.menu(QStringLiteral("mnuPrint")).click();
    ASSERT_EQ(qvtest::pdfPageCount(pdf_), 1);
    QString text = qvtest::pdfText(pdf_);
    EXPECT_TRUE(text.contains("Page 1:")) << text.toStdString();
    EXPECT_TRUE(text.contains("about page 1\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("Page 30:")) << text.toStdString();

    // Scrolled to the end, the last pages are printed and the first no longer.
    QScrollBar& bar = *shown.Text1().verticalScrollBar();
    bar.setValue(bar.maximum());
    QFile::remove(pdf_);
    commonDialogs_->respond(ui::CommonDialogKind::Printer,
                            [](ui::CommonDialogData&) { return true; });
    shown.menu(QStringLiteral("mnuPrint")).click();
    text = qvtest::pdfText(pdf_);
    EXPECT_TRUE(text.contains("Page 30:")) << text.toStdString();
    EXPECT_FALSE(text.contains("Page 1:")) << text.toStdString();
    shown.hide();
}

// A print job that cannot start, or whose end fails, printed nothing, and the user hears
// of it; a cancelled choice of the PDF file is no failure and is not reported.
TEST_P(NoteListPrintTest, APrintThatCannotStartOrFinishIsReported)
{
    qvtest::RecordingPrinter printer{gdi::RecordingOptions{QSize(816, 1056), 96}};
    frmAnnotationLst& shown = list();
    const struct {
        const char* what;
        void (*fail)(gdi::RecordingContext&);
        const char* reported; // nullptr: nothing
    } cases[] = {
        {"start refused", [](gdi::RecordingContext& c) { c.failNextStartDoc(5); },
         "Unable to start printing the notes, rc = 5"},
        {"file choice cancelled",
         [](gdi::RecordingContext& c) { c.failNextStartDoc(win::ERROR_CANCELLED); }, nullptr},
        {"end refused", [](gdi::RecordingContext& c) { c.failNextEndDoc(112); },
         "Unable to finish printing the notes, rc = 112"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = boxes_->boxes().size();
        c.fail(printer.context());
        commonDialogs_->respond(ui::CommonDialogKind::Printer,
                                [](ui::CommonDialogData&) { return true; });
        if (c.reported) boxes_->answer(ui::vbOK);
        shown.menu(QStringLiteral("mnuPrint")).click();
        if (!c.reported) {
            EXPECT_EQ(boxes_->boxes().size(), before);
            continue;
        }
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(c.reported));
    }
    shown.hide();
}

} // namespace
} // namespace desk::test
