// The two dialogs that pick a report profile for versions: Re-Archive's entries and
// selection by authority level, its results after OK and Cancel, and the failure of a
// server without profiles; Select Report Profile's text that only the list changes.
#include "desk/server/clsServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/profiles/frmVersionReArchive.h"
#include "desk/profiles/frmVersionSelectReportProfile.h"
#include "desk/profiles/tests/ComboEntries.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Runs the two profile-picking dialogs against a scripted server whose profile list the fixture
// fills and a test may clear before loading. Each test hands a dialog its server and source
// profile through logic(), calls Load to fill the combo box, then works the buttons and reads the
// outcome back from logic(). The authority level given at logon decides which entries Re-Archive
// offers and which one starts selected. Message boxes are answered from a queue filled beforehand,
// so the answers must be queued before the Load that fails.
class ReArchiveTest : public DeskTest {
protected:
    ReArchiveTest()
    {
        // The combo boxes list the first string of each pair, in this order and unsorted. NONE
        // differs only in case from the None entry that level 1 gets, so a comparison that ignores
        // case would mix up the two.
        script_->profiles = {{"PAYROLL", "Payroll"}, {"INVOICE", "Invoices"}, {"NONE", "Odd"}};
    }
    std::shared_ptr<clsServer> loggedOn(std::int32_t level)
    {
        auto server = std::make_shared<clsServer>();
        server->setName(QStringLiteral("ALPHA"));
        server->setServerConnection(fakeLogon(QStringLiteral("ADA"), level));
        return server;
    }
    // Load is left to the caller, because its result is part of what the tests check and it needs
    // the server and source profile set first.
    std::unique_ptr<frmVersionReArchive> reArchive(std::int32_t level)
    {
        auto dialog = std::make_unique<frmVersionReArchive>();
        dialog->logic().setServer(loggedOn(level));
        dialog->logic().setSrcReportProfile(QStringLiteral("INVOICE"));
        dialog->logic().setVersionCnt(3);
        return dialog;
    }
};

TEST_F(ReArchiveTest, ASystemAdministratorGetsNoneFirstAndSelectedOthersTheSource)
{
    const auto admin = reArchive(1);
    ASSERT_TRUE(admin->Load());
    EXPECT_EQ(admin->windowTitle(), QStringLiteral("Re-Archive"));
    EXPECT_EQ(admin->lblSourceReportProfile().text(), QStringLiteral("INVOICE"));
    EXPECT_EQ(admin->lblVersionCount().text(), QStringLiteral("3"));
    EXPECT_EQ(comboEntries(admin->cbTargetReportProfile()),
              (QStringList{"None", "PAYROLL", "INVOICE", "NONE"}));
    EXPECT_EQ(admin->cbTargetReportProfile().currentText(), QStringLiteral("None"));
    admin->btnOK().click();
    EXPECT_TRUE(admin->logic().OKay());
    EXPECT_EQ(admin->logic().TgtReportProfile(), QStringLiteral("None"));

    // Levels 2 and 3 must behave alike: no None entry, and the source profile preselected.
    for (std::int32_t level : {2, 3}) {
        SCOPED_TRACE(level);
        const auto other = reArchive(level);
        ASSERT_TRUE(other->Load());
        EXPECT_EQ(comboEntries(other->cbTargetReportProfile()),
                  (QStringList{"PAYROLL", "INVOICE", "NONE"}));
        EXPECT_EQ(other->cbTargetReportProfile().currentText(), QStringLiteral("INVOICE"));
        // Without the leading None, index 2 is the server's own profile NONE; at level 1 it would
        // be INVOICE. The target must come back in capitals, distinct from None.
        other->cbTargetReportProfile().setCurrentIndex(2);
        other->btnOK().click();
        EXPECT_EQ(other->logic().TgtReportProfile(), QStringLiteral("NONE"));
    }
}

TEST_F(ReArchiveTest, CancelAndClosingGiveNoTarget)
{
    // Level 1 starts with None selected, so an empty target after Cancel shows that the
    // preselection is not handed back.
    const auto dialog = reArchive(1);
    ASSERT_TRUE(dialog->Load());
    dialog->btnCancel().click();
    EXPECT_FALSE(dialog->logic().OKay());
    EXPECT_TRUE(dialog->logic().TgtReportProfile().isEmpty());

    const auto closed = reArchive(1);
    ASSERT_TRUE(closed->Load());
    // QDialog runs reject for the Escape key too, so this covers leaving the dialog without any
    // button.
    closed->reject();
    EXPECT_FALSE(closed->logic().OKay());
}

TEST_F(ReArchiveTest, AServerWithoutProfilesShowsItsStatusAndBothDialogsClose)
{
    script_->profiles.clear();
    // One answer for each dialog, as both fail in Load and each shows its own box.
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    const auto dialog = reArchive(1);
    EXPECT_FALSE(dialog->Load());
    EXPECT_FALSE(dialog->logic().OKay());
    frmVersionSelectReportProfile select;
    select.logic().setServer(loggedOn(1));
    select.logic().setReportProfile(QStringLiteral("INVOICE"));
    EXPECT_FALSE(select.Load());
    // Empty although INVOICE was set as the current profile: a failed Load must not pass that off
    // as a choice.
    EXPECT_TRUE(select.logic().TargetReportProfile().isEmpty());
    // Checked before the loop, which would pass without testing anything if no box had been shown.
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    for (const auto& box : boxes_->boxes()) {
        EXPECT_EQ(box.text, QStringLiteral("RC = -1"));
        EXPECT_EQ(box.title, QStringLiteral("Get First Report Profile Failure"));
        EXPECT_EQ(box.style, ui::vbExclamation);
    }
}

TEST_F(ReArchiveTest, SelectReportProfileShowsTheOwnProfileAndTakesNoTypedText)
{
    frmVersionSelectReportProfile dialog;
    dialog.logic().setServer(loggedOn(2));
    // OLDINV is not among the server's three profiles, so the text shown cannot come from a list
    // entry.
    dialog.logic().setReportProfile(QStringLiteral("OLDINV"));
    ASSERT_TRUE(dialog.Load());
    QComboBox& list = dialog.cbTargetReportProfile();
    EXPECT_EQ(comboEntries(list), (QStringList{"PAYROLL", "INVOICE", "NONE"}));
    EXPECT_EQ(list.currentText(), QStringLiteral("OLDINV")) << "listed or not";
    // Two keystrokes, a letter and a backspace, are each refused with a beep, hence the count of 2
    // below.
    type(*list.lineEdit(), QStringLiteral("X\b"));
    EXPECT_EQ(list.currentText(), QStringLiteral("OLDINV"));
    EXPECT_EQ(beeps_->count(), 2);
    // Choosing from the list is what replaces the text: index 0 turns OLDINV into PAYROLL.
    list.setCurrentIndex(0);
    dialog.btnOK().click();
    EXPECT_EQ(dialog.logic().TargetReportProfile(), QStringLiteral("PAYROLL"));

    frmVersionSelectReportProfile cancelled;
    cancelled.logic().setServer(loggedOn(2));
    cancelled.logic().setReportProfile(QStringLiteral("INVOICE"));
    ASSERT_TRUE(cancelled.Load());
    cancelled.btnCancel().click();
    EXPECT_TRUE(cancelled.logic().TargetReportProfile().isEmpty());
}

} // namespace
} // namespace desk::test
