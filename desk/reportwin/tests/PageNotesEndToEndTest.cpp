// Page notes and page printing through the real QvLink and the stand-in server over the demo
// catalogue: a note added on page 3 and saved as the page is left, Go To Annotation back to
// it, and pages 2 to 3 printed into a PDF file read back; a note whose save the server
// refuses once, which goes to its own page or nowhere; a deleted note that stays deleted with
// the entries typed before it; entries saved as the window closes, or named as lost.
#include "desk/common/ObjectOf.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/frmAnnotationLst.h"
#include "desk/reportwin/frmAnnotationNew.h"
#include "desk/reportwin/frmGotoAnnotation.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ReportOpeners.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Menu.h"
#include "testing/PdfTools.h"
#include "testing/TempDir.h"
#include "testserver/Fault.h"
#include "testserver/ServerState.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desk::test {
namespace {

class NotesEndToEndTest : public DemoReportTest {
protected:
    // Go To Annotation, choosing the noted page of that number in its dialog.
    void goToNotedPage(frmReportView& window, const char* page)
    {
        dialogs_->respond([page](QDialog& shown) {
            auto& dialog = dynamic_cast<frmGotoAnnotation&>(shown);
            const auto found =
                dialog.lvAnnPageNums().findItems(QString::fromLatin1(page), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            if (!found.isEmpty()) dialog.lvAnnPageNums().setCurrentItem(found[0]);
            dialog.btnOK_Click();
            return int(QDialog::Accepted);
        });
        window.menu(QStringLiteral("mnuEditGotoAnnotation")).click();
    }
};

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
    typeNote(QStringLiteral("Paid in full"));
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

    goToNotedPage(*window, "3");
    EXPECT_EQ(viewer.pageNumber(), 3);
    EXPECT_TRUE(notes->edtAnnotation().toPlainText().endsWith("Paid in full"));

    const qvtest::TempDir dir;
    const QString pdf = QString::fromStdString(dir.path()) + QStringLiteral("/pages.pdf");
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, pdf);
    window->printing().print({false, true, false, QStringLiteral("2-3"), false, true});
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(qvtest::pdfPageCount(pdf), 2);
    const QString text = qvtest::pdfText(pdf);
    const QString second = firstAccountOn(*objectIn(window->reportVersion()), 2);
    const QString third = firstAccountOn(*objectIn(window->reportVersion()), 3);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(text.contains(second)) << text.toStdString();
    EXPECT_TRUE(text.contains(third));
    ASSERT_TRUE(window->close());
}

// The stand-in's request that saves the current page's note, and a status that refuses it.
constexpr std::uint8_t kSaveNote = 104;
constexpr std::uint8_t kReadNote = 103;
constexpr std::uint8_t kPageByNumber = 4;
constexpr std::uint16_t kRefused = 1;
// The request of the pages that carry a note.
constexpr std::uint8_t kNotedPages = 113;

// The note list reads each note through its page, which makes that page the report's current
// one. However the reading ends the report is set back to the page shown, so that Next steps
// from it; what failed is reported in one box, a move back that failed saying so. After a move back
// the server refused, Next puts the report back on the page shown before it steps.
TEST_F(NotesEndToEndTest, TheNoteListLeavesTheReportOnThePageShown)
{
    demo_->server().inspect([&](testserver::ServerState& state) {
        auto& content = state.catalogue.reportContent.of("INVOICE", 24);
        content.notes[3] = "\r\n\r\nADMIN\r\nThree";
        content.notes[5] = "\r\n\r\nADMIN\r\nFive";
    });
    const auto refused = [](std::uint32_t nth) {
        return testserver::Fault::answering(kRefused)
            .onPort(testserver::Port::Report)
            .onOpcode(kPageByNumber)
            .onNth(nth);
    };
    const auto dropped = [](std::uint32_t nth) {
        return testserver::Fault::of(testserver::FaultKind::Drop)
            .onPort(testserver::Port::Report)
            .onOpcode(kPageByNumber)
            .onNth(nth);
    };
    const QString lost = QStringLiteral("The connection to the server is lost.");
    struct Case {
        const char* what;
        // On the pages asked for: 3 and 5 for their notes, then 4 to go back.
        std::optional<testserver::Fault> fault;
        QString reported; // how the one box begins; none when there is none
        // Next shows page 5; otherwise the connection is lost, which Next reports, and page 4
        // stays.
        bool nextFollows;
    };
    const Case cases[] = {
        {"read whole", std::nullopt, QString(), true},
        {"page 5 refused", refused(2),
         QStringLiteral("The note of page 5 could not be read from the server."), true},
        {"the move back refused", refused(3),
         QStringLiteral("The report could not be set back to page 4, the page shown, after the "
                        "notes were read."),
         true},
        {"page 5 dropped", dropped(2), lost, false},
        {"the move back dropped", dropped(3), lost, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        ASSERT_NE(window, nullptr);
        Viewer& viewer = window->QvLens1();
        (void)viewer.goToPage(4);
        ASSERT_EQ(viewer.pageNumber(), 4);
        const std::size_t shown = boxes_->boxes().size();
        if (c.fault) demo_->server().injectFault(*c.fault);
        if (!c.reported.isEmpty()) boxes_->answer(ui::vbOK);
        window->notes().ShowNoteList();
        EXPECT_EQ(demo_->server().clearFaults(), 0u) << "the fault met its request";
        ASSERT_EQ(boxes_->boxes().size(), shown + (c.reported.isEmpty() ? 0 : 1));
        if (c.reported.isEmpty()) {
            const QString list = window->notes().NoteListWindow()->Text();
            EXPECT_TRUE(list.contains(QStringLiteral("Three")) &&
                        list.contains(QStringLiteral("Five")))
                << list.toStdString();
        } else {
            const QString text = boxes_->boxes().back().text;
            EXPECT_TRUE(c.reported == lost ? text.contains(lost) : text.startsWith(c.reported))
                << text.toStdString();
        }
        const std::size_t reported = boxes_->boxes().size();
        if (!c.nextFollows) boxes_->answer(ui::vbOK);
        window->mnuEditGotoNext_Click();
        EXPECT_EQ(viewer.pageNumber(), c.nextFollows ? 5 : 4);
        ASSERT_EQ(boxes_->boxes().size(), reported + (c.nextFollows ? 0 : 1));
        if (!c.nextFollows) {
            EXPECT_TRUE(boxes_->boxes().back().text.contains(lost));
        }
        EXPECT_TRUE(window->close());
    }
}

// Go To Annotation to a noted page the server does not send says so and leaves the page
// shown, without a note window over it that is not its note's; once the server sends the
// page, Go To Annotation shows it with its note. In an index too: the noted page is a page
// of the report, which the server may not send either.
TEST_F(NotesEndToEndTest, GoToAnnotationToAPageTheServerDoesNotSendSaysSo)
{
    demo_->server().inspect([&](testserver::ServerState& state) {
        state.catalogue.reportContent.of("INVOICE", 24).notes[3] = "\r\n\r\nADMIN\r\nChecked";
    });
    for (const bool inIndex : {false, true}) {
        SCOPED_TRACE(inIndex ? "in an index" : "among pages");
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        ASSERT_NE(window, nullptr);
        Viewer& viewer = window->QvLens1();
        if (inIndex) {
            QComboBox& modes = window->cbIndexMode();
            modes.setCurrentIndex(modes.findText(QStringLiteral("ACCOUNT")));
            window->cbIndexMode_Click();
            ASSERT_TRUE(window->state().InIndexMode);
        } else {
            (void)viewer.goToPage(5);
            ASSERT_EQ(viewer.pageNumber(), 5);
        }
        const std::int32_t shown = viewer.pageNumber();
        const std::int32_t shownEntry = viewer.indexIdNumber();
        const std::size_t before = boxes_->boxes().size();
        demo_->server().injectFault(testserver::Fault::answering(kRefused)
                                        .onPort(testserver::Port::Report)
                                        .onOpcode(kPageByNumber));
        boxes_->answer(ui::vbOK);
        goToNotedPage(*window, "3");
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("Unable to go to page 3: the server refused it."));
        EXPECT_EQ(viewer.pageNumber(), shown);
        EXPECT_EQ(viewer.indexIdNumber(), shownEntry);
        const frmAnnotation* notes = window->notes().NoteWindow();
        EXPECT_TRUE(notes == nullptr || !notes->isVisible());

        goToNotedPage(*window, "3");
        EXPECT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(viewer.pageNumber(), 3);
        ASSERT_NE(window->notes().NoteWindow(), nullptr);
        EXPECT_TRUE(
            window->notes().NoteWindow()->edtAnnotation().toPlainText().endsWith("Checked"));
        ASSERT_TRUE(window->close());
    }
}

// The list of noted pages refused, or its connection dropped under it: Go To Annotation shows
// one box saying the list was not read (and the loss), and opens no dialog on a list it did
// not read. After a refusal it is offered again and the next click lists the pages; after a
// drop it stops offering itself and the window closes.
TEST_F(NotesEndToEndTest, GoToAnnotationWhoseListIsRefusedOrDroppedShowsOneBox)
{
    demo_->server().inspect([&](testserver::ServerState& state) {
        state.catalogue.reportContent.of("INVOICE", 24).notes[3] = "\r\n\r\nADMIN\r\nChecked";
    });
    const QString goTo = QStringLiteral("mnuEditGotoAnnotation");
    const QString unread = QStringLiteral("The pages that hold notes could not be read from the "
                                          "server.");
    const struct {
        const char* name;
        testserver::Fault fault;
        QString shown;
    } cases[] = {
        {"refused", testserver::Fault::answering(kRefused), unread},
        {"dropped", testserver::Fault::of(testserver::FaultKind::Drop),
         unread + QStringLiteral("\r\n\r\nThe connection to the server is lost. Close this "
                                 "window and open the report again.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        ASSERT_NE(window, nullptr);
        const std::size_t before = boxes_->boxes().size();
        const std::size_t dialogs = dialogs_->shown().size();
        demo_->server().injectFault(
            testserver::Fault(c.fault).onPort(testserver::Port::Report).onOpcode(kNotedPages));
        boxes_->answer(ui::vbOK);
        window->menu(goTo).click();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text, c.shown);
        EXPECT_EQ(boxes_->pending(), 0u);
        EXPECT_EQ(dialogs_->shown().size(), dialogs) << "no dialog on a list not read";
        if (c.fault.kind == testserver::FaultKind::Drop) {
            EXPECT_FALSE(window->commandEnabled(goTo));
        } else {
            EXPECT_TRUE(window->commandEnabled(goTo));
            goToNotedPage(*window, "3");
            EXPECT_EQ(boxes_->boxes().size(), before + 1);
            EXPECT_EQ(window->QvLens1().pageNumber(), 3);
        }
        ASSERT_TRUE(window->close());
    }
}

class RefusedNoteTest : public NotesEndToEndTest {
protected:
    // Page 2 of a demo version, its note window showing; null (after a failed expectation)
    // when it did not open.
    frmReportView* noteWindowOnPageTwo()
    {
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        if (!window) return nullptr;
        (void)window->QvLens1().goToPage(2);
        EXPECT_EQ(window->QvLens1().pageNumber(), 2);
        window->menu(QStringLiteral("mnuEditAnnotation")).click();
        EXPECT_NE(window->notes().NoteWindow(), nullptr);
        return window->notes().NoteWindow() ? window : nullptr;
    }
    // The same with an entry added and not saved.
    frmReportView* entryAddedOnPageTwo()
    {
        frmReportView* window = noteWindowOnPageTwo();
        if (!window) return nullptr;
        typeNote(QStringLiteral("Typed on page two"));
        window->notes().NoteWindow()->btnAddAnnotation_Click();
        return window;
    }
    void refuseNextSave()
    {
        demo_->server().injectFault(testserver::Fault::answering(kRefused)
                                        .onPort(testserver::Port::Report)
                                        .onOpcode(kSaveNote));
    }
    std::map<std::uint32_t, std::string> keptNotes()
    {
        std::map<std::uint32_t, std::string> kept;
        demo_->server().inspect([&](testserver::ServerState& state) {
            kept = state.catalogue.reportContent.of("INVOICE", 24).notes;
        });
        return kept;
    }
};

TEST_F(RefusedNoteTest, ATextRefusedAsItsPageIsLeftIsDiscardedAndNeverSavedToTheNextPage)
{
    frmReportView* window = entryAddedOnPageTwo();
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    refuseNextSave();
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(viewer.pageNumber(), 3);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "The annotation could not be saved\r\n\r\n"
                                       "The entries added to page 2 are discarded.");
    EXPECT_TRUE(window->notes().NoteWindow()->isHidden()) << "page 3 has no note";

    // The server takes saves again; leaving page 3 sends nothing.
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(viewer.pageNumber(), 4);
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    const auto kept = keptNotes();
    EXPECT_FALSE(kept.contains(3)) << kept.at(3);
    EXPECT_FALSE(kept.contains(2));
    ASSERT_TRUE(window->close());
}

TEST_F(RefusedNoteTest, ATextRefusedWhileItsPageIsShownIsSavedToItAsThePageIsLeft)
{
    frmReportView* window = entryAddedOnPageTwo();
    ASSERT_NE(window, nullptr);
    refuseNextSave();
    boxes_->answer(ui::vbOK);
    window->notes().NoteWindow()->menu(QStringLiteral("mnuFileSave")).click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "The annotation could not be saved");

    window->mnuEditGotoNext_Click();
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(window->QvLens1().pageNumber(), 4);
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    const auto kept = keptNotes();
    ASSERT_TRUE(kept.contains(2));
    EXPECT_TRUE(kept.at(2).ends_with("\r\nTyped on page two")) << kept.at(2);
    EXPECT_FALSE(kept.contains(3));
    ASSERT_TRUE(window->close());
}

// How a note's store loses its answer: the server ends the logon (the user disabled) before
// it, the connection drops before the server stores it, or the reply is cut short after it
// did. The box says so once, ending with the note that the session has ended or that the
// change may have been made all the same, never reporting an unanswered store as refused.
struct LostAnswer {
    const char* name;
    std::optional<testserver::FaultKind> fault; // none: the logon ended
    const char* note;
    bool made; // the server made the change before the answer was lost
};

const LostAnswer kLostAnswers[] = {
    {"LogonEnded", std::nullopt, "The server has ended this session: the user id is disabled.",
     false},
    {"Dropped", testserver::FaultKind::Drop,
     "The server's answer did not come: the change may have been made all the same.", false},
    {"CutAfterTheServerMadeIt", testserver::FaultKind::ShortFrame,
     "The server's answer did not come: the change may have been made all the same.", true},
};

// The answer to the next request of the opcode lost as the case says.
void loseAnswer(testserver::TestServer& server, const LostAnswer& lost, std::uint8_t opcode)
{
    if (lost.fault)
        server.injectFault(
            testserver::Fault::of(*lost.fault).onPort(testserver::Port::Report).onOpcode(opcode));
    else
        server.inspect([](testserver::ServerState& state) {
            state.catalogue.findUser("CLERK")->disabled = true;
        });
}

// A save whose answer is lost while an entry waits: once the connection is gone the entries
// leave the box, which says what became of them; the window closes.
TEST_F(RefusedNoteTest, ANoteSaveWhoseAnswerIsLostSaysWhatMayHaveBeenMade)
{
    for (const LostAnswer& lost : kLostAnswers) {
        SCOPED_TRACE(lost.name);
        demo_->server().inspect([](testserver::ServerState& state) {
            state.catalogue.findUser("CLERK")->disabled = false;
            state.catalogue.reportContent.of("INVOICE", 24).notes.erase(2);
        });
        frmReportView* window = entryAddedOnPageTwo();
        ASSERT_NE(window, nullptr);
        loseAnswer(demo_->server(), lost, kSaveNote);
        const std::size_t shown = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        window->notes().NoteWindow()->menu(QStringLiteral("mnuFileSave")).click();
        ASSERT_EQ(boxes_->boxes().size(), shown + 1);
        const QString reported = boxes_->boxes().back().text;
        EXPECT_EQ(reported.count(QString::fromLatin1(lost.note)), 1) << reported.toStdString();
        EXPECT_EQ(keptNotes().contains(2), lost.made);
        // Over a logon the server ended the entries are kept, and tried again as the window
        // closes; once the connection is gone they have left the box already.
        if (!lost.fault) boxes_->answer(ui::vbOK);
        ASSERT_TRUE(window->close());
    }
}

const std::string kOthersNote = "\r\n\r\nADMIN 12/1/26 9:00:00 AM\r\nCheck the totals";

// CLERK on page 3, which holds another user's note, with the note window showing it.
class NoteOnPageThreeTest : public RefusedNoteTest {
protected:
    frmReportView* othersNoteShown()
    {
        demo_->server().inspect([](testserver::ServerState& state) {
            state.catalogue.reportContent.of("INVOICE", 24).notes[3] = kOthersNote;
        });
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        if (!window) return nullptr;
        (void)window->QvLens1().goToPage(3);
        EXPECT_EQ(window->QvLens1().pageNumber(), 3);
        frmAnnotation* notes = window->notes().NoteWindow();
        EXPECT_NE(notes, nullptr) << "the page's note shows";
        if (!notes) return nullptr;
        EXPECT_FALSE(notes->isHidden());
        return window;
    }
};

// An entry typed, then the page's note deleted from the report window: the delete question
// says the entry goes too, and nothing comes back as the page is left.
TEST_F(NoteOnPageThreeTest, ADeletedNoteNeverComesBackWithTheEntriesTypedBeforeIt)
{
    frmReportView* window = othersNoteShown();
    ASSERT_NE(window, nullptr);
    window->menu(QStringLiteral("mnuEditAnnotation")).click();
    typeNote(QStringLiteral("Totals checked"));
    window->notes().NoteWindow()->btnAddAnnotation_Click();
    ASSERT_TRUE(window->notes().NoteWindow()->Changed());

    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuEditDeleteAnnotation")).click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "This will permanently delete all annotation notes for this page.\r\n\r\n"
              "The entries added to this page and not saved yet are deleted with them.\r\n\r\n"
              "Continue?");
    EXPECT_FALSE(keptNotes().contains(3));

    window->mnuEditGotoNext_Click();
    window->mnuEditGotoPrev_Click();
    EXPECT_EQ(window->QvLens1().pageNumber(), 3);
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_FALSE(keptNotes().contains(3)) << keptNotes().at(3);
    ASSERT_TRUE(window->close());
    EXPECT_FALSE(keptNotes().contains(3));
}

// Without entries pending the question is the plain one, and Cancel keeps the note.
TEST_F(NoteOnPageThreeTest, DeleteWithoutPendingEntriesAsksThePlainQuestion)
{
    frmReportView* window = othersNoteShown();
    ASSERT_NE(window, nullptr);
    boxes_->answer(ui::vbCancel);
    window->menu(QStringLiteral("mnuEditDeleteAnnotation")).click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "This will permanently delete all annotation notes for this page.\r\n\r\n"
              "Continue?");
    EXPECT_EQ(keptNotes().at(3), kOthersNote);
    ASSERT_TRUE(window->close());
    EXPECT_EQ(keptNotes().at(3), kOthersNote);
}

// A deletion whose answer is lost: the box says what became of it, and the window closes.
TEST_F(NoteOnPageThreeTest, ADeleteWhoseAnswerIsLostSaysWhatMayHaveBeenMade)
{
    constexpr std::uint8_t kDeleteNote = 105;
    for (const LostAnswer& lost : kLostAnswers) {
        SCOPED_TRACE(lost.name);
        demo_->server().inspect([](testserver::ServerState& state) {
            state.catalogue.findUser("CLERK")->disabled = false;
        });
        frmReportView* window = othersNoteShown();
        ASSERT_NE(window, nullptr);
        loseAnswer(demo_->server(), lost, kDeleteNote);
        const std::size_t shown = boxes_->boxes().size();
        boxes_->answer(ui::vbOK).answer(ui::vbOK);
        window->menu(QStringLiteral("mnuEditDeleteAnnotation")).click();
        ASSERT_EQ(boxes_->boxes().size(), shown + 2) << "the question, then what became of it";
        const QString reported = boxes_->boxes().back().text;
        EXPECT_EQ(reported.count(QString::fromLatin1(lost.note)), 1) << reported.toStdString();
        EXPECT_EQ(keptNotes().contains(3), !lost.made);
        ASSERT_TRUE(window->close());
    }
}

// A second deletion after one whose connection dropped: the version's connection is gone, so
// nothing is sent nor asked, and its one box says the connection is lost, not that the notes
// may have been deleted.
TEST_F(NoteOnPageThreeTest, ADeleteOverAConnectionAlreadyLostIsNotReportedAsPossiblyMade)
{
    constexpr std::uint8_t kDeleteNote = 105;
    frmReportView* window = othersNoteShown();
    ASSERT_NE(window, nullptr);
    demo_->server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kDeleteNote));
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    window->menu(QStringLiteral("mnuEditDeleteAnnotation")).click();
    ASSERT_TRUE(boxes_->boxes().back().text.contains(unansweredStoreSentence()))
        << "the first was sent";
    const std::size_t sent = demo_->server().requestLog().size();
    const std::size_t shown = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuEditDeleteAnnotation")).click();
    ASSERT_EQ(boxes_->boxes().size(), shown + 1) << "what became of it, unasked";
    const QString reported = boxes_->boxes().back().text;
    EXPECT_FALSE(reported.contains(unansweredStoreSentence())) << reported.toStdString();
    EXPECT_TRUE(reported.contains(QStringLiteral("\r\n\r\nThe connection to the server is lost. ")))
        << reported.toStdString();
    const std::vector<testserver::Request> log = demo_->server().requestLog();
    EXPECT_TRUE(std::none_of(log.begin() + static_cast<std::ptrdiff_t>(sent), log.end(),
                             [](const testserver::Request& r) { return r.opcode == kDeleteNote; }));
    EXPECT_EQ(keptNotes().at(3), kOthersNote);
    ASSERT_TRUE(window->close());
}

// Another client's work on page 3's note between the note window's showing and this window's
// save: an entry it added stays behind the one added here, and a note it deleted stays deleted
// (only the entry added here is stored). The note window then shows what the page holds.
TEST_F(NoteOnPageThreeTest, WhatAnotherClientDidToTheNoteMeanwhileStays)
{
    const std::string othersEntry = "\r\n\r\nADMIN 12/1/26 9:30:00 AM\r\nTotals agreed";
    const struct {
        const char* what;
        bool deletes;
        std::string behind; // what the page holds behind the entry added here
    } cases[] = {
        {"an entry added", false, othersEntry + kOthersNote},
        {"the note deleted", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmReportView* window = othersNoteShown();
        ASSERT_NE(window, nullptr);
        window->menu(QStringLiteral("mnuEditAnnotation")).click();
        typeNote(QStringLiteral("Totals checked"));
        window->notes().NoteWindow()->btnAddAnnotation_Click();

        const auto admin = demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(admin);
        com::Variant opened;
        std::int32_t istat = -1;
        ASSERT_EQ(admin->ServerConnection()->OpenReport(toBstr(QStringLiteral("INVOICE")).get(), 24,
                                                        &opened, &istat),
                  win::S_OK);
        const auto version = objectOf<qvlink::IReportVersion>(opened);
        ASSERT_TRUE(version);
        com::Variant fetched;
        ASSERT_EQ(version->GetPage(3, &fetched, &istat), win::S_OK);
        const auto page = objectOf<qvlink::IReportPage>(fetched);
        ASSERT_TRUE(page);
        if (c.deletes)
            ASSERT_EQ(page->DeleteAnnotation(&istat), win::S_OK);
        else
            ASSERT_EQ(page->SaveAnnotation(
                          toBstr(QString::fromStdString(othersEntry + kOthersNote)).get(), &istat),
                      win::S_OK);
        ASSERT_EQ(istat, 0);

        window->notes().SaveAnnotation();
        EXPECT_TRUE(boxes_->boxes().empty());
        const auto kept = keptNotes();
        ASSERT_TRUE(kept.contains(3));
        EXPECT_TRUE(kept.at(3).starts_with("\r\n\r\nCLERK ")) << kept.at(3);
        EXPECT_TRUE(kept.at(3).ends_with("\r\nTotals checked" + c.behind)) << kept.at(3);
        EXPECT_EQ(window->notes().NoteWindow()->Text().toStdString(), kept.at(3));
        ASSERT_TRUE(window->close());
    }
}

// The page's note refused as the page shows: the window says so rather than show the page as
// one without a note, and the note shows once the server sends it.
TEST_F(NoteOnPageThreeTest, ANoteThatDidNotComeIsReportedAndShowsOnceItComes)
{
    frmReportView* window = othersNoteShown();
    ASSERT_NE(window, nullptr);
    window->mnuEditGotoPrev_Click();
    ASSERT_EQ(window->QvLens1().pageNumber(), 2);
    demo_->server().injectFault(testserver::Fault::answering(kRefused)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kReadNote));
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(window->QvLens1().pageNumber(), 3);
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "the note that did not come is reported";
    EXPECT_EQ(boxes_->boxes()[0].text, "The server refused the page's note");
    EXPECT_TRUE(window->notes().NoteWindow()->isHidden());

    window->menu(QStringLiteral("mnuEditAnnotation")).click();
    frmAnnotation* notes = window->notes().NoteWindow();
    EXPECT_FALSE(notes->isHidden()) << "shown once the note comes";
    EXPECT_EQ(notes->Text().toStdString(), kOthersNote);
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    ASSERT_TRUE(window->close());
}

// The page the note window would save through cannot be had: the window says so, and the note
// window goes rather than go on showing a note nothing typed would be saved to.
TEST_F(NoteOnPageThreeTest, APageThatDoesNotComeHidesTheNoteWindowAndSaysSo)
{
    frmReportView* window = othersNoteShown();
    ASSERT_NE(window, nullptr);
    demo_->server().injectFault(testserver::Fault::answering(kRefused)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kPageByNumber));
    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuEditAnnotation")).click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.startsWith(
        QStringLiteral("Page 3 could not be read from the server.")))
        << boxes_->boxes()[0].text.toStdString();
    EXPECT_TRUE(window->notes().NoteWindow()->isHidden());
    EXPECT_FALSE(window->notes().annotationButtonPressed());
    window->menu(QStringLiteral("mnuEditAnnotation")).click();
    EXPECT_FALSE(window->notes().NoteWindow()->isHidden()) << "shown once the page comes";
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    ASSERT_TRUE(window->close());
}

// Two saves from one note window: after a save, what was stored is the note the next save
// puts its entries in front of, so each entry is stored once however often the window saves,
// and leaving the page afterwards sends nothing new.
TEST_F(RefusedNoteTest, EachSaveFromOneWindowStoresItsEntriesOnce)
{
    frmReportView* window = entryAddedOnPageTwo();
    ASSERT_NE(window, nullptr);
    frmAnnotation* notes = window->notes().NoteWindow();
    notes->menu(QStringLiteral("mnuFileSave")).click();
    typeNote(QStringLiteral("Typed second"));
    notes->btnAddAnnotation_Click();
    notes->menu(QStringLiteral("mnuFileSave")).click();
    window->mnuEditGotoNext_Click();
    EXPECT_TRUE(boxes_->boxes().empty());
    const auto kept = keptNotes();
    ASSERT_TRUE(kept.contains(2));
    const QString note = QString::fromStdString(kept.at(2));
    EXPECT_EQ(note.count(QStringLiteral("Typed on page two")), 1) << kept.at(2);
    EXPECT_EQ(note.count(QStringLiteral("Typed second")), 1) << kept.at(2);
    EXPECT_TRUE(note.indexOf(QStringLiteral("Typed second")) <
                note.indexOf(QStringLiteral("Typed on page two")))
        << "the newer entry in front";
    ASSERT_TRUE(window->close());
    EXPECT_EQ(keptNotes().at(2), kept.at(2));
}

// A page's note holds at most 7526 bytes. A save that would pass the limit is refused before
// it is sent, by a box that names the limit, and the note stays as it was; a note of exactly
// the limit is stored whole.
TEST_F(RefusedNoteTest, ANotePastItsLimitIsRefusedByNameBeforeItIsSent)
{
    for (const std::size_t total : {std::size_t{7526}, std::size_t{7527}}) {
        SCOPED_TRACE(total);
        demo_->server().inspect([](testserver::ServerState& state) {
            state.catalogue.reportContent.of("INVOICE", 24).notes.erase(2);
        });
        frmReportView* window = entryAddedOnPageTwo();
        ASSERT_NE(window, nullptr);
        frmAnnotation* notes = window->notes().NoteWindow();
        // The entry's header holds the time, whose length may change between two adds: the
        // page's note is sized from the entry just added, and sized again where the next
        // entry came out longer or shorter.
        std::string behind;
        for (int tries = 0; tries < 3; ++tries) {
            const auto entry =
                static_cast<std::size_t>(notes->Text().size() - notes->givenText().size());
            if (entry + behind.size() == total) break;
            notes->mnuEditUndo_Click();
            behind.assign(total - entry, 'x');
            demo_->server().inspect([&](testserver::ServerState& state) {
                state.catalogue.reportContent.of("INVOICE", 24).notes[2] = behind;
            });
            window->notes().ShowNoteWindow(true);
            ASSERT_EQ(notes->givenText().toStdString(), behind);
            typeNote(QStringLiteral("Typed on page two"));
            notes->btnAddAnnotation_Click();
        }
        ASSERT_EQ(static_cast<std::size_t>(notes->Text().size()), total);
        notes->setChanged(true);
        const std::size_t sent = demo_->server().requestLog().size();
        const std::size_t shown = boxes_->boxes().size();
        if (total > 7526) boxes_->answer(ui::vbOK);
        notes->menu(QStringLiteral("mnuFileSave")).click();
        const auto kept = keptNotes();
        if (total <= 7526) {
            EXPECT_EQ(boxes_->boxes().size(), shown);
            EXPECT_EQ(kept.at(2).size(), total);
        } else {
            ASSERT_EQ(boxes_->boxes().size(), shown + 1);
            const QString box = boxes_->boxes().back().text;
            EXPECT_TRUE(box.startsWith(QStringLiteral("The annotation could not be saved")))
                << box.toStdString();
            EXPECT_TRUE(box.contains(QStringLiteral("at most 7526 characters")))
                << box.toStdString();
            EXPECT_EQ(kept.at(2), behind) << "the note as it was";
            const std::vector<testserver::Request> log = demo_->server().requestLog();
            EXPECT_TRUE(
                std::none_of(log.begin() + static_cast<std::ptrdiff_t>(sent), log.end(),
                             [](const testserver::Request& r) { return r.opcode == kSaveNote; }))
                << "nothing sent";
            // Leaving the page discards the entries, which no save could store.
            boxes_->answer(ui::vbOK);
        }
        ASSERT_TRUE(window->close());
    }
}

// What is typed reaches the page as typed: a no-break space is the code page's byte A0, not a
// plain space; a NUL, which would end the note where it is read, is refused by a box that
// names it, and nothing is stored.
TEST_F(RefusedNoteTest, ANoBreakSpaceIsStoredAsTypedAndANulIsRefused)
{
    const struct {
        const char* what;
        QString typed;
        std::optional<std::string> stored; // the typed line as the page keeps it; none: refused
    } cases[] = {
        {"no-break space", QStringLiteral("5\u00a0kg"), std::string("5\xa0kg")},
        {"pasted NUL", QStringLiteral("5") + QChar(u'\0') + QStringLiteral("kg"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        demo_->server().inspect([](testserver::ServerState& state) {
            state.catalogue.reportContent.of("INVOICE", 24).notes.erase(2);
        });
        frmReportView* window = noteWindowOnPageTwo();
        ASSERT_NE(window, nullptr);
        frmAnnotation* notes = window->notes().NoteWindow();
        const std::size_t shown = boxes_->boxes().size();
        if (!c.stored) boxes_->answer(ui::vbOK);
        typeNote(c.typed);
        notes->btnAddAnnotation_Click();
        notes->menu(QStringLiteral("mnuFileSave")).click();
        const auto kept = keptNotes();
        if (c.stored) {
            EXPECT_EQ(boxes_->boxes().size(), shown);
            ASSERT_TRUE(kept.contains(2));
            EXPECT_TRUE(kept.at(2).ends_with("\r\n" + *c.stored)) << kept.at(2);
        } else {
            ASSERT_EQ(boxes_->boxes().size(), shown + 1);
            EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("U+0000")))
                << boxes_->boxes().back().text.toStdString();
            EXPECT_FALSE(kept.contains(2));
            EXPECT_FALSE(notes->Changed());
        }
        ASSERT_TRUE(window->close());
    }
}

// The version deleted elsewhere while an entry waits: the one box says the version is gone
// and what became of the entries, once, in the note window's own words.
TEST_F(RefusedNoteTest, AnEntryWaitingWhenTheVersionWasDeletedElsewhereSaysTheVersionIsGone)
{
    frmReportView* window = entryAddedOnPageTwo();
    ASSERT_NE(window, nullptr);
    demo_->server().inspect([](testserver::ServerState& state) {
        for (auto& profile : state.catalogue.profiles)
            if (profile.name == "INVOICE")
                std::erase_if(profile.versions, [](const auto& v) { return v.number == 24; });
    });
    // The pending entry's box first; the page left for then has no note the server sends.
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    window->mnuEditGotoNext_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes().front().text,
              QStringLiteral("Version 24 of INVOICE no longer exists on the server: another user "
                             "has deleted it. Nothing was stored.\r\n\r\nThe entries added to "
                             "page 2 are discarded."));
    EXPECT_FALSE(keptNotes().contains(2));
    window->close();
}

// Closing the report window saves an entry the note window holds, as leaving the page does.
TEST_F(RefusedNoteTest, ClosingTheWindowSavesTheEntriesNotSavedYet)
{
    frmReportView* window = entryAddedOnPageTwo();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->close());
    EXPECT_TRUE(boxes_->boxes().empty());
    const auto kept = keptNotes();
    ASSERT_TRUE(kept.contains(2));
    EXPECT_TRUE(kept.at(2).ends_with("\r\nTyped on page two")) << kept.at(2);
}

// The window closes (the program ending closes it too) while the new-note dialog is open:
// what was typed there is saved as an entry of its page.
TEST_F(RefusedNoteTest, ClosingWhileTheNewNoteDialogIsOpenSavesWhatIsTyped)
{
    frmReportView* window = noteWindowOnPageTwo();
    ASSERT_NE(window, nullptr);
    frmAnnotation* notes = window->notes().NoteWindow();
    bool closed = false;
    dialogs_->respond([&](QDialog& shown) {
        dynamic_cast<frmAnnotationNew&>(shown).edtAnnotation().setPlainText(
            QStringLiteral("Typed as the window went"));
        closed = window->close();
        return int(QDialog::Rejected);
    });
    notes->btnAddAnnotation_Click();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(boxes_->boxes().empty());
    const auto kept = keptNotes();
    ASSERT_TRUE(kept.contains(2));
    EXPECT_TRUE(kept.at(2).starts_with("\r\n\r\nCLERK ")) << kept.at(2);
    EXPECT_TRUE(kept.at(2).ends_with("\r\nTyped as the window went")) << kept.at(2);
}

// A save refused as the window closes: a box says which page's entries are lost, and
// the window goes.
TEST_F(RefusedNoteTest, ASaveRefusedAsTheWindowClosesNamesThePageWhoseEntriesAreLost)
{
    frmReportView* window = entryAddedOnPageTwo();
    ASSERT_NE(window, nullptr);
    refuseNextSave();
    boxes_->answer(ui::vbOK);
    ASSERT_TRUE(window->close());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "The annotation could not be saved\r\n\r\n"
                                       "The entries added to page 2 are discarded.");
    EXPECT_FALSE(keptNotes().contains(2));
}

} // namespace
} // namespace desk::test
