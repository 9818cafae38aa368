// Page notes: the entry layout, the new-note dialog's refusals, the note window's layout
// and, over the registered viewer and the kit's fake version, adding, saving, undoing and
// deleting notes as the page changes; the note list and Go To Annotation.
#include "desk/reportwin/NoteList.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/frmAnnotationLogic.h"
#include "desk/reportwin/frmAnnotationLst.h"
#include "desk/reportwin/frmAnnotationNew.h"
#include "desk/reportwin/frmGotoAnnotation.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"
#include "platform/win/CodePage.h"
#include "testing/QtPrinters.h"

#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace desk::test {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The program's locale, as the user's settings give it, for the guard's life.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(before_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale before_;
};

// The header is the short date and the long time without a time zone, whether the locale's
// long time names the zone last, first or after quoted text.
TEST(NoteEntry, IsHeaderLineThenTheTypedLines)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(15, 6, 7));
    const struct {
        const char* locale;
        const char16_t* stamp;
    } cases[] = {
        {"en_US", u"3/4/26 3:06:07 PM"}, {"en_GB", u"04/03/2026 15:06:07"},
        {"C", u"4 Mar 2026 15:06:07"},   {"zh_CN", u"2026/3/4 15:06:07"},
        {"fi_FI", u"4.3.2026 15.06.07"}, {"bg_BG", u"2026-03-04 15:06:07"},
    };
    for (const auto& c : cases) {
        const DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
        EXPECT_EQ(noteEntry(QStringLiteral("ALICE"), when, QStringLiteral("one\ntwo")),
                  kCrLf + kCrLf + "ALICE " + QString::fromUtf16(c.stamp) + kCrLf + "one" + kCrLf +
                      "two")
            << c.locale;
    }
}

// The note is kept in Windows-1252 and read under any locale. A date or time the code page
// cannot hold as the locale writes it (Cyrillic, Arabic digits, Greek or Korean marks for
// morning and afternoon), or a time that keeps a literal letter, is written in digits with a
// 24-hour time; the brackets or comma around the removed time zone go with it.
TEST(NoteEntry, TheHeaderSurvivesTheCodePageUnderEveryLocale)
{
    const QDateTime when(QDate(2026, 12, 15), QTime(22, 30, 58));
    const struct {
        const char* locale;
        const char* stamp;
    } cases[] = {
        {"bg_BG", "2026-12-15 22:30:58"}, {"ar_EG", "2026-12-15 22:30:58"},
        {"el_GR", "15/12/26 22:30:58"},   {"ko_KR", "26. 12. 15. 22:30:58"},
        {"ca_ES", "15/12/26 22:30:58"},   {"eu_ES", "26/12/15 22:30:58"},
        {"be_BY", "15.12.26 22:30:58"},   {"sq_AL", "15.12.26 10:30:58 E PASDITES"},
        {"zh_TW", "2026/12/15 22:30:58"}, {"yue_HK", "2026/12/15 22:30:58"},
        {"ja_JP", "2026/12/15 22:30:58"}, {"en_US", "12/15/26 10:30:58 PM"},
        {"de_DE", "15.12.26 22:30:58"},   {"fr_FR", "15/12/2026 22:30:58"},
        {"C", "15 Dec 2026 22:30:58"},
    };
    for (const auto& c : cases) {
        const DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
        const QString entry = noteEntry(QStringLiteral("CLERK"), when, QStringLiteral("Paid"));
        EXPECT_EQ(entry, kCrLf + kCrLf + "CLERK " + QString::fromLatin1(c.stamp) + kCrLf + "Paid")
            << c.locale;
        // What the server keeps reads back as it was sent.
        const std::string kept = win::utf16ToAnsi(entry.toStdU16String());
        EXPECT_EQ(QString::fromStdU16String(win::ansiToUtf16(kept)), entry) << c.locale;
    }
    // Morning and afternoon stay apart where the locale's marks fit.
    const DefaultLocale english{QLocale(QStringLiteral("en_US"))};
    EXPECT_TRUE(noteEntry("CLERK", QDateTime(QDate(2026, 12, 15), QTime(10, 30, 58)), "Paid")
                    .contains(QStringLiteral(" 10:30:58 AM\r\n")));
}

TEST(NoteEntry, TheDialogRefusesAnEmptyTextAndCharactersTheCodePageLacks)
{
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(addAnnotation("BOB", "", now).refusal, "No annotation entered");
    EXPECT_TRUE(addAnnotation("BOB", "", now).retNote.isEmpty());
    // The refusal names the character.
    EXPECT_TRUE(addAnnotation("BOB", QStringLiteral("\u03a9 ohm"), now)
                    .refusal.contains(QStringLiteral("\"\u03a9\"")));
    EXPECT_TRUE(addAnnotation("BOB", QStringLiteral("\u03a9 ohm"), now).retNote.isEmpty());
    const NewNoteAnswer euro = addAnnotation("BOB", QStringLiteral("5 \u20ac"), now);
    EXPECT_TRUE(euro.refusal.isEmpty());
    EXPECT_TRUE(euro.retNote.endsWith(kCrLf + QStringLiteral("5 \u20ac")));
}

TEST(NoteLayout, TheTextTakesWhatOneAndAHalfButtonsLeaveAndNeverLessThanNothing)
{
    const struct {
        int client, button, text, top;
    } cases[] = {{300, 20, 270, 275}, {31, 20, 1, 6}, {10, 20, 0, -15}, {0, 21, 0, -27}};
    for (const auto& c : cases) {
        const NoteLayout layout = noteLayout(c.client, c.button);
        EXPECT_EQ(layout.textHeight, c.text) << c.client;
        EXPECT_EQ(layout.buttonTop, c.top) << c.client;
    }
}

class PageNotesTest : public ReportWindowTest {
protected:
    frmReportView& window(int pages = 5, std::int32_t page = 2)
    {
        version_ = com::makeObject<FakeVersion>(pages);
        frmReportView* w = open(version_.get(), nullptr, 0, page);
        w->Activate();
        return *w;
    }
    std::vector<std::string> saves() const
    {
        std::vector<std::string> found;
        for (const std::string& line : version_->log)
            if (line.rfind("SaveAnnotation", 0) == 0 || line.rfind("DeleteAnnotation", 0) == 0)
                found.push_back(line);
        return found;
    }
    static bool buttonPressed(frmReportView& w) { return w.notes().annotationButtonPressed(); }

    com::ComPtr<FakeVersion> version_;
};

TEST_F(PageNotesTest, TwoEntriesNewestFirstGoInOneSaveToThePageBeingLeft)
{
    frmReportView& w = window();
    w.notes().mnuEditAnnotation_Click();
    frmAnnotation* notes = w.notes().NoteWindow();
    ASSERT_NE(notes, nullptr);
    EXPECT_FALSE(notes->isHidden());
    EXPECT_TRUE(buttonPressed(w));
    EXPECT_EQ(notes->windowTitle(), "Annotations - PAYROLL: 12 Page 2");
    typeNote("first");
    notes->btnAddAnnotation_Click();
    typeNote("second\nline");
    notes->btnAddAnnotation_Click();
    EXPECT_TRUE(notes->Changed());
    EXPECT_TRUE(saves().empty()) << "nothing is sent before a trigger";

    w.mnuEditGotoNext_Click();
    const std::vector<std::string> sent = saves();
    ASSERT_EQ(sent.size(), 1u);
    const std::string user = w.Server()->userID().toStdString();
    const std::string text = sent[0].substr(17);
    EXPECT_EQ(sent[0].substr(0, 17), "SaveAnnotation 2 ");
    EXPECT_EQ(text.rfind("\r\n\r\n" + user + " ", 0), 0u) << text;
    const auto second = text.find("\r\nsecond\r\nline\r\n\r\n" + user + " ");
    ASSERT_NE(second, std::string::npos) << "the second entry stands first";
    EXPECT_EQ(text.substr(text.size() - 7), "\r\nfirst");
    EXPECT_FALSE(version_->notes[2].empty());
    // The new page has no note: the window goes and the button is released.
    EXPECT_TRUE(notes->isHidden());
    EXPECT_FALSE(buttonPressed(w));
}

TEST_F(PageNotesTest, UndoBeforeASaveRemovesTheEntryAndAfterASaveSendsNothing)
{
    frmReportView& w = window();
    version_->notes[2] = u"\r\n\r\nOLD entry";
    w.notes().mnuEditAnnotation_Click();
    frmAnnotation& notes = *w.notes().NoteWindow();
    typeNote("dropped");
    notes.btnAddAnnotation_Click();
    notes.mnuEditUndo_Click();
    EXPECT_EQ(notes.edtAnnotation().toPlainText(), "\n\nOLD entry");
    EXPECT_FALSE(notes.Changed());
    w.notes().SaveAnnotation();
    EXPECT_TRUE(saves().empty());

    typeNote("kept");
    notes.btnAddAnnotation_Click();
    w.notes().SaveAnnotation();
    ASSERT_EQ(saves().size(), 1u);
    // What was saved is the note the page holds: Undo goes back to it, not to the note as
    // first loaded, whose entries the next save would otherwise store again.
    notes.mnuEditUndo_Click();
    EXPECT_TRUE(notes.edtAnnotation().toPlainText().endsWith("kept\n\nOLD entry"));
    w.notes().SaveAnnotation();
    EXPECT_EQ(saves().size(), 1u) << "Undo after a save sends nothing";
    // The next refresh of the page shows what was saved.
    w.notes().ShowNoteWindow(true);
    EXPECT_TRUE(notes.edtAnnotation().toPlainText().endsWith("kept\n\nOLD entry"));
}

TEST_F(PageNotesTest, ARefusedSaveIsReportedAndTheTextStaysChanged)
{
    frmReportView& w = window();
    w.notes().mnuEditAnnotation_Click();
    frmAnnotation& notes = *w.notes().NoteWindow();
    typeNote("refused");
    notes.btnAddAnnotation_Click();
    version_->refuseNoteSave = true;
    boxes_->answer(ui::vbOK);
    w.notes().SaveAnnotation();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "The annotation could not be saved");
    EXPECT_TRUE(notes.Changed());
    version_->refuseNoteSave = false;
    w.notes().SaveAnnotation();
    EXPECT_EQ(saves().size(), 2u);
    EXPECT_FALSE(notes.Changed());
}

// Whether or not the next page has a note, a text its own page refused as it was left is
// discarded with a box, the next page's note is what the window shows, and leaving that page
// saves nothing.
TEST_F(PageNotesTest, ATextRefusedAsItsPageIsLeftIsDiscardedAndNeverSavedToAnotherPage)
{
    const std::u16string third = u"\r\n\r\nADA 1/2/26 10:00:00\r\nabout page 3";
    for (const bool thirdNoted : {false, true}) {
        SCOPED_TRACE(thirdNoted);
        frmReportView& w = window();
        if (thirdNoted) version_->notes[3] = third;
        w.notes().mnuEditAnnotation_Click();
        frmAnnotation& notes = *w.notes().NoteWindow();
        typeNote("typed on two");
        notes.btnAddAnnotation_Click();
        const std::size_t shown = boxes_->boxes().size();
        version_->refuseNoteSave = true;
        boxes_->answer(ui::vbOK);
        w.mnuEditGotoNext_Click();
        version_->refuseNoteSave = false;
        ASSERT_EQ(boxes_->boxes().size(), shown + 1);
        EXPECT_EQ(boxes_->boxes().back().text, "The annotation could not be saved\r\n\r\n"
                                               "The entries added to page 2 are discarded.");
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly | ui::vbExclamation);
        EXPECT_FALSE(notes.Changed());
        EXPECT_EQ(notes.isHidden(), !thirdNoted);
        if (thirdNoted) {
            EXPECT_EQ(notes.edtAnnotation().toPlainText(), "\n\nADA 1/2/26 10:00:00\nabout page 3");
        }

        w.mnuEditGotoNext_Click();
        ASSERT_EQ(saves().size(), 1u) << "only the refused save";
        EXPECT_EQ(saves()[0].substr(0, 17), "SaveAnnotation 2 ");
        EXPECT_TRUE(version_->notes[2].empty());
        EXPECT_EQ(version_->notes[3], thirdNoted ? third : u"");
        EXPECT_EQ(boxes_->boxes().size(), shown + 1);
    }
}

TEST_F(PageNotesTest, ShowingAgainSavesAPendingTextFirst)
{
    frmReportView& w = window();
    w.notes().mnuEditAnnotation_Click();
    typeNote("pending");
    w.notes().NoteWindow()->btnAddAnnotation_Click();
    w.notes().ShowNoteWindow(true);
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_TRUE(w.notes().NoteWindow()->edtAnnotation().toPlainText().endsWith("pending"));
}

TEST_F(PageNotesTest, DeleteAsksOnceAndARefusalKeepsPanelWindowAndText)
{
    frmReportView& w = window();
    version_->notes[2] = u"\r\n\r\nA note";
    w.notes().mnuEditAnnotation_Click();
    frmAnnotation& notes = *w.notes().NoteWindow();
    w.notes().showPageNote();
    ASSERT_EQ(w.sbStatusBar().panel("Annotation").text(), "Annotation");

    boxes_->answer(ui::vbCancel);
    w.notes().DeleteAnnotation();
    EXPECT_TRUE(saves().empty());

    version_->refuseNoteDelete = true;
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    w.notes().DeleteAnnotation();
    ASSERT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_EQ(boxes_->boxes()[1].text,
              "This will permanently delete all annotation notes for this page.\r\n\r\nContinue?");
    EXPECT_EQ(boxes_->boxes()[1].style, ui::vbOKCancel | ui::vbQuestion);
    EXPECT_EQ(boxes_->boxes()[2].text, "The annotation notes of this page could not be deleted.");
    EXPECT_EQ(w.sbStatusBar().panel("Annotation").text(), "Annotation");
    EXPECT_FALSE(notes.isHidden());
    EXPECT_EQ(notes.edtAnnotation().toPlainText(), "\n\nA note");

    version_->refuseNoteDelete = false;
    boxes_->answer(ui::vbOK);
    w.notes().DeleteAnnotation();
    EXPECT_EQ(saves(), (std::vector<std::string>{"DeleteAnnotation 2", "DeleteAnnotation 2"}));
    EXPECT_EQ(w.sbStatusBar().panel("Annotation").text(), "");
    EXPECT_TRUE(notes.isHidden());
    EXPECT_FALSE(buttonPressed(w));

    // Without the right nothing is asked and nothing deleted.
    version_->denied.insert("IsDeleteAnnotationsAllowed");
    w.notes().DeleteAnnotation();
    EXPECT_EQ(boxes_->boxes().size(), 4u);
    EXPECT_EQ(saves().size(), 2u);
}

TEST_F(PageNotesTest, AnyKeyInTheNoteTextShowsTheBox)
{
    frmReportView& w = window();
    w.notes().mnuEditAnnotation_Click();
    frmAnnotation& notes = *w.notes().NoteWindow();
    for (const Qt::Key key : {Qt::Key_Control, Qt::Key_Left, Qt::Key_A}) {
        boxes_->answer(ui::vbOK);
        QTest::keyClick(&notes.edtAnnotation(), key);
    }
    ASSERT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "Unable to edit annotations directly. Use 'Add Note to this Page'");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly);
    EXPECT_EQ(notes.edtAnnotation().toPlainText(), "");
}

TEST_F(PageNotesTest, RightsDecideWhatTheWindowOffers)
{
    frmReportView& w = window();
    version_->denied.insert("IsUpdateAnnotationsAllowed");
    w.notes().mnuEditAnnotation_Click();
    frmAnnotation& notes = *w.notes().NoteWindow();
    EXPECT_FALSE(notes.btnAddAnnotation().isEnabled());
    version_->denied.clear();
    w.notes().ShowNoteWindow(true);
    EXPECT_FALSE(notes.btnAddAnnotation().isEnabled()) << "it stays disabled";

    version_->denied.insert("IsViewAnnotationsAllowed");
    w.notes().ShowNoteWindow(true);
    EXPECT_TRUE(notes.isHidden());
    EXPECT_FALSE(buttonPressed(w));
}

TEST_F(PageNotesTest, ViewAnnotationsShowsTheWindowOnlyOnANotedPageAndKeepsTheSetting)
{
    frmReportView& w = window();
    ASSERT_TRUE(w.menu("mnuViewAnnotations").checked());
    w.notes().mnuViewAnnotations_Click();
    EXPECT_EQ(setting("ViewAnnotations"), "0");
    w.notes().mnuViewAnnotations_Click();
    EXPECT_EQ(setting("ViewAnnotations"), "1");
    EXPECT_EQ(w.notes().NoteWindow(), nullptr) << "page 2 has no note";
    version_->notes[3] = u"\r\n\r\nThree";
    w.mnuEditGotoNext_Click();
    ASSERT_NE(w.notes().NoteWindow(), nullptr);
    EXPECT_FALSE(w.notes().NoteWindow()->isHidden());
    EXPECT_EQ(w.notes().NoteWindow()->windowTitle(), "Annotations - PAYROLL: 12 Page 3");
    // The note window's own item sets the report window's check.
    w.notes().NoteWindow()->mnuViewAnnotations_Click();
    EXPECT_FALSE(w.menu("mnuViewAnnotations").checked());
    EXPECT_EQ(setting("ViewAnnotations"), "0");
}

TEST_F(PageNotesTest, TheWindowKeepsItsPlaceOnTheScreenAndItsLookPerUser)
{
    setting("AnnotationTop", "-99999");
    setting("AnnotationLeft", "-99999");
    setting("AnnotationFontSize", "20");
    {
        frmReportView& w = window();
        w.notes().mnuEditAnnotation_Click();
        frmAnnotation& notes = *w.notes().NoteWindow();
        EXPECT_GE(notes.geometry().top(), 0);
        EXPECT_GE(notes.geometry().left(), 0);
        EXPECT_NE(notes.edtAnnotation().font().pointSizeF(), 20) << "no font name is stored";
        notes.close(); // the user's close only hides
        EXPECT_NE(w.notes().NoteWindow(), nullptr);
    }
    for (const auto& window : windows_)
        delete window.data();
    windows_.clear();
    EXPECT_GT(setting("AnnotationWidth").toInt(), 0);
    EXPECT_EQ(setting("AnnotationFontBold"), "False");
    EXPECT_EQ(setting("AnnotationBackColor"), QString::number(0x80FFFF));
}

// Every window place or size the report window reads from the settings file is kept to
// the screen's range: a huge number neither overflows the pixels nor flips their sign.
TEST_F(PageNotesTest, WindowSettingsHoldingHugeNumbersAreClampedToTheScreen)
{
    const struct {
        const char* key;
        double (*read)();
    } rows[] = {
        {"ViewerWidth", [] { return ViewerSettings::read().width; }},
        {"ViewerHeight", [] { return ViewerSettings::read().height; }},
        {"AnnotationTop", [] { return NoteWindowSettings::read().top.value_or(0); }},
        {"AnnotationLeft", [] { return NoteWindowSettings::read().left.value_or(0); }},
        {"AnnotationWidth", [] { return NoteWindowSettings::read().width; }},
        {"AnnotationHeight", [] { return NoteWindowSettings::read().height; }},
    };
    const double screen = ui::clampedToScreen(1e30);
    ASSERT_LT(screen, 1e9);
    for (const auto& row : rows)
        for (const char* huge : {"6e10", "-6e10"}) {
            SCOPED_TRACE(std::string(row.key) + " = " + huge);
            setting(row.key, huge);
            const double value = row.read();
            EXPECT_LE(std::abs(value), screen);
            EXPECT_EQ(value > 0, huge[0] != '-');
            EXPECT_EQ(ui::twipsToPixels(value) > 0, huge[0] != '-') << "the pixels wrapped round";
        }
}

// The note window of each new report window looks the same as the first: its text on the
// kept back colour, where it was left (its frame's place kept, not 20 pixels lower each
// time), below its report window's menu bar, never covering it.
TEST_F(PageNotesTest, EveryOpeningLooksTheSameAndComesBackWhereTheWindowWasLeft)
{
    std::optional<QPoint> left;
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        frmReportView& w = window();
        w.show();
        w.notes().mnuEditAnnotation_Click();
        frmAnnotation& notes = *w.notes().NoteWindow();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QImage shown = notes.edtAnnotation().viewport()->grab().toImage();
        EXPECT_EQ(shown.pixelColor(4, 4), QColor(255, 255, 128));
        const QRect menuBar(w.menuBar()->mapToGlobal(QPoint(0, 0)), w.menuBar()->size());
        EXPECT_FALSE(notes.frameGeometry().intersects(menuBar));
        if (left) {
            EXPECT_EQ(notes.frameGeometry().topLeft(), *left);
        }
        left = notes.frameGeometry().topLeft();
        for (const auto& open : windows_)
            delete open.data();
        windows_.clear();
        EXPECT_EQ(setting("AnnotationBackColor"), QString::number(0x80FFFF));
    }
}

// The status bar says the page has a note as soon as an entry is added, before any save
// sends it; Undo of the only entry takes it back. A save then says the version has notes.
TEST_F(PageNotesTest, TheAnnotationPanelShowsAsSoonAsTheNoteIsAdded)
{
    frmReportView& w = window();
    ASSERT_EQ(w.sbStatusBar().panel("Annotation").text(), "");
    w.notes().mnuEditAnnotation_Click();
    frmAnnotation& notes = *w.notes().NoteWindow();
    typeNote("first");
    notes.btnAddAnnotation_Click();
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(w.sbStatusBar().panel("Annotation").text(), "Annotation");
    notes.mnuEditUndo_Click();
    EXPECT_EQ(w.sbStatusBar().panel("Annotation").text(), "");
    // Cancelled in the new-note dialog: nothing added, nothing shown.
    dialogs_->respond([](QDialog& shown) {
        dynamic_cast<frmAnnotationNew&>(shown).btnCancel_Click();
        return int(QDialog::Rejected);
    });
    notes.btnAddAnnotation_Click();
    EXPECT_EQ(w.sbStatusBar().panel("Annotation").text(), "");
    typeNote("second");
    notes.btnAddAnnotation_Click();
    EXPECT_EQ(w.sbStatusBar().panel("Annotation").text(), "Annotation");
    notes.mnuFileClose_Click();
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(w.sbStatusBar().panel("Annotation").text(), "Annotation");
    EXPECT_TRUE(w.sbStatusBar().panel("AnnotList").visible());
}

// The status bar says the page has a note as soon as the note is saved, without the page
// being shown again, and that the version has notes.
TEST_F(PageNotesTest, TheAnnotationPanelShowsAsSoonAsTheNoteIsSaved)
{
    frmReportView& w = window();
    ASSERT_EQ(w.sbStatusBar().panel("Annotation").text(), "");
    w.notes().mnuEditAnnotation_Click();
    frmAnnotation& notes = *w.notes().NoteWindow();
    typeNote("first");
    notes.btnAddAnnotation_Click();
    w.notes().SaveAnnotation();
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(w.sbStatusBar().panel("Annotation").text(), "Annotation");
    EXPECT_TRUE(w.sbStatusBar().panel("AnnotList").visible());
    // Undo after the save gives the box back the text it was given; the page keeps the note
    // saved, and the status bar goes on saying so.
    notes.mnuEditUndo_Click();
    EXPECT_EQ(w.sbStatusBar().panel("Annotation").text(), "Annotation");
}

} // namespace
} // namespace desk::test

namespace desk::test {
namespace {

TEST(NoteList, ABlockIsBannerNoteAndTwoLineEnds)
{
    const QString rule = QString(54, QLatin1Char('>')) + "\r\n";
    EXPECT_EQ(noteListBlock(7, "\r\n\r\nA 1/2/26 10:00:00\r\ntext"),
              rule + QString(50, QLatin1Char(' ')) + "Page 7:\r\n" + rule +
                  "\r\n\r\nA 1/2/26 10:00:00\r\ntext\r\n\r\n");
}

// How the version's pages fail from a page on: refused, or without an answer as the
// connection drops.
enum class PageFault { Refused, Dropped };

// A version whose pages asked by number fail as `fault` says once `pagesAnswered` were sent,
// until the test takes the fault away.
class FailingPagesVersion : public FakeVersion {
public:
    using FakeVersion::FakeVersion;
    HRESULT GetPage(std::int32_t number, VARIANT* page, std::int32_t* istat) override
    {
        if (!fault || pagesAnswered-- > 0) return FakeVersion::GetPage(number, page, istat);
        log.push_back("GetPage " + std::to_string(number));
        if (*fault == PageFault::Refused) {
            *istat = -1;
            return win::S_OK;
        }
        disconnected = true;
        return com::reportError(com::GUID_NULL, std::string_view("The server did not answer"));
    }

    std::optional<PageFault> fault;
    int pagesAnswered = 0;
};

class NoteListTest : public ReportWindowTest {
protected:
    frmReportView& window()
    {
        version_ = com::makeObject<FailingPagesVersion>(120);
        version_->notedPages = {3, 12, 100};
        for (const std::int32_t page : version_->notedPages)
            version_->notes[page] = u"\r\n\r\nNote of " + std::u16string(1, u'0' + page % 10);
        frmReportView* w = open(version_.get(), nullptr, 0, 5);
        w->Activate();
        return *w;
    }
    // The page moves asked of the version since `from` entries of its log.
    std::vector<std::string> movesSince(std::size_t from) const
    {
        std::vector<std::string> moves;
        for (std::size_t i = from; i < version_->log.size(); ++i)
            if (version_->log[i].starts_with("GetPage") ||
                version_->log[i].starts_with("GetNextpage") ||
                version_->log[i].starts_with("GetPrevPage"))
                moves.push_back(version_->log[i]);
        return moves;
    }
    com::ComPtr<FailingPagesVersion> version_;
};

TEST_F(NoteListTest, TheListHoldsTheBlocksInDeliveryOrderAndNotesStillSaveToTheShownPage)
{
    frmReportView& w = window();
    w.notes().ShowNoteList();
    frmAnnotationLst* list = w.notes().NoteListWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Text(), noteListBlock(3, "\r\n\r\nNote of 3") +
                                noteListBlock(12, "\r\n\r\nNote of 2") +
                                noteListBlock(100, "\r\n\r\nNote of 0"));
    EXPECT_EQ(list->windowTitle(), "Annotation List - PAYROLL: 12");
    EXPECT_FALSE(list->isHidden());

    w.notes().mnuEditAnnotation_Click();
    typeNote("five");
    w.notes().NoteWindow()->btnAddAnnotation_Click();
    w.notes().SaveAnnotation();
    EXPECT_TRUE(version_->notes[5].ends_with(u"five"));
    EXPECT_EQ(version_->notes[100], u"\r\n\r\nNote of 0");
}

// The note list reads its notes through their pages, which moves the version's walk; when the
// move back to the page shown fails, the walk's page is not known and no step goes from it:
// Next and Previous put it back on the page shown first, and say so when that fails too; Go
// To offers the page shown. Once the version answers again, the first step puts the walk
// back and the next one goes from the page it confirmed.
TEST_F(NoteListTest, AfterAFailedMoveBackNoStepGoesFromAPageNotShown)
{
    const QString lost = QStringLiteral("The connection to the server is lost.");
    for (const PageFault fault : {PageFault::Refused, PageFault::Dropped}) {
        const bool dropped = fault == PageFault::Dropped;
        SCOPED_TRACE(dropped ? "dropped" : "refused");
        frmReportView& w = window();
        Viewer& viewer = w.QvLens1();
        const std::size_t base = boxes_->boxes().size();
        const auto reported = [&](const QString& first) {
            const QString text = boxes_->boxes().back().text;
            EXPECT_TRUE(text.startsWith(first)) << text.toStdString();
            EXPECT_EQ(text.contains(lost), dropped) << text.toStdString();
        };
        // The three notes are read, then the move back to page 5 fails.
        version_->fault = fault;
        version_->pagesAnswered = 3;
        boxes_->answer(ui::vbOK);
        w.notes().ShowNoteList();
        ASSERT_EQ(boxes_->boxes().size(), base + 1);
        reported(dropped ? QStringLiteral("The report could not be set back to page 5")
                         : QStringLiteral("The report could not be set back to page 5, the page "
                                          "shown, after the notes were read."));
        ASSERT_EQ(version_->current, 100) << "the walk stands on the last note read";
        EXPECT_EQ(w.navigation().walkPage(), std::nullopt);

        const std::size_t failing = version_->log.size();
        const struct {
            void (frmReportView::*step)();
            const char* reported;
        } steps[] = {
            {&frmReportView::mnuEditGotoNext_Click, "Unable to go to page 6: "},
            {&frmReportView::mnuEditGotoPrev_Click, "Unable to go to page 4: "},
        };
        for (const auto& step : steps) {
            boxes_->answer(ui::vbOK);
            const std::size_t before = boxes_->boxes().size();
            (w.*step.step)();
            ASSERT_EQ(boxes_->boxes().size(), before + 1);
            reported(QString::fromLatin1(step.reported));
            EXPECT_EQ(viewer.pageNumber(), 5);
            EXPECT_EQ(w.navigation().walkPage(), std::nullopt);
        }
        QString offered;
        dialogs_->respond([&](QDialog& shown) {
            auto& d = dynamic_cast<frmGotoPage&>(shown);
            offered = d.edtPageNumber().text();
            d.edtPageNumber().setText(QStringLiteral("7"));
            d.btnOK_Click();
            return d.result();
        });
        boxes_->answer(ui::vbOK);
        w.mnuEditGotoPage_Click();
        EXPECT_EQ(offered, "5") << "the page shown, not the walk's";
        EXPECT_EQ(boxes_->boxes().size(), base + 4);
        if (!dropped) reported(QStringLiteral("Unable to go to page 7: the server refused it."));
        EXPECT_EQ(viewer.pageNumber(), 5);
        EXPECT_EQ(w.navigation().walkPage(), std::nullopt);
        EXPECT_EQ(movesSince(failing),
                  (std::vector<std::string>{"GetPage 5", "GetPage 5", "GetPage 7"}))
            << "no step from the walk's page";

        // The version answers again.
        version_->fault.reset();
        version_->disconnected = false;
        const std::size_t answering = version_->log.size();
        w.mnuEditGotoNext_Click();
        EXPECT_EQ(viewer.pageNumber(), 6);
        EXPECT_EQ(w.navigation().walkPage(), 6);
        w.mnuEditGotoPrev_Click();
        EXPECT_EQ(viewer.pageNumber(), 5);
        EXPECT_EQ(w.navigation().walkPage(), 5);
        EXPECT_EQ(movesSince(answering),
                  (std::vector<std::string>{"GetPage 5", "GetNextpage", "GetPrevPage"}));
        EXPECT_EQ(boxes_->boxes().size(), base + 4);
        EXPECT_TRUE(w.close());
    }
}

TEST_F(NoteListTest, GoToAnnotationListsThePagesInTextOrderAndShowsTheChosenOne)
{
    frmReportView& w = window();
    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmGotoAnnotation&>(shown);
        QStringList pages;
        for (int i = 0; i < dialog.lvAnnPageNums().count(); ++i)
            pages << dialog.lvAnnPageNums().item(i)->text();
        EXPECT_EQ(pages, (QStringList{"100", "12", "3"}));
        dialog.btnOK_Click(); // nothing chosen yet
        dialog.lvAnnPageNums().setCurrentRow(1);
        dialog.btnOK_Click();
        return int(QDialog::Accepted);
    });
    boxes_->answer(ui::vbOK);
    w.menu("mnuEditGotoAnnotation").click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Please select a page number.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbExclamation);
    EXPECT_EQ(w.QvLens1().pageNumber(), 12);
    ASSERT_NE(w.notes().NoteWindow(), nullptr);
    EXPECT_FALSE(w.notes().NoteWindow()->isHidden());
    EXPECT_EQ(w.notes().NoteWindow()->windowTitle(), "Annotations - PAYROLL: 12 Page 12");

    // Cancel leaves the page shown.
    dialogs_->respond([](QDialog& shown) {
        dynamic_cast<frmGotoAnnotation&>(shown).btnCancel_Click();
        return int(QDialog::Rejected);
    });
    w.menu("mnuEditGotoAnnotation").click();
    EXPECT_EQ(w.QvLens1().pageNumber(), 12);
}

} // namespace
} // namespace desk::test
