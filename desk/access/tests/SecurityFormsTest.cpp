// The security index and command security dialogs as shown, at 96 and 144 DPI: where the
// focus starts, the order Tab takes (disabled buttons passed over), Esc on the dialogs whose
// cancel button Help is, and the lists and labels each mode of command security shows.
#include "desk/access/frmCommandSecurity.h"
#include "desk/access/frmSecurityIndexCriteria.h"
#include "desk/access/frmSecurityIndexMaint.h"
#include "desk/access/frmSecurityIndexNew.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/MessageBox.h"
#include "qvlink/automation/QvLinkLib.h"
#include "testing/RecordingServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Shows the real dialogs and checks what a user meets: focus, tab order, enabled buttons, labels
// and visible lists. Each test runs once per DPI value, which a fixture member sets before the
// test body builds a dialog. A test hands the dialog its server and owner, calls Load, and then
// shows it; checks on focus also need the window to be active. Message boxes and help calls are
// caught by recording services, so nothing waits for a person.
class SecurityFormsTest : public AccessDemoTest, public ::testing::WithParamInterface<int> {
protected:
    // Qt reports no focus widget while no window of the application is active, so focus checks
    // wait for activation first. A failed ASSERT returns from this helper only, not from the
    // calling test.
    static void shownActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // isVisibleTo asks whether the widget would show along with the form. A name that finds no
    // widget also gives false, so names in checks for hidden widgets must be spelled with care.
    static bool shown(QWidget& form, const char* name)
    {
        QWidget* w = form.findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisibleTo(&form);
    }

    // As a member it is in force before the test body starts, so dialogs are laid out at the
    // tested DPI, and it lasts until the fixture goes.
    gdi::ScopedDpi formDpi_{GetParam()};
};

TEST_P(SecurityFormsTest, SecurityIndexesEditAndDeleteFollowTheSelectionOfMouseOrKeyboard)
{
    // The logic needs server and owner before Load, which returns false when the dialog cannot
    // open.
    frmSecurityIndexMaint dialog;
    dialog.logic().setServer(server_);
    dialog.logic().setSecurityGroup(QStringLiteral("PAYVIEW"));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Security Indexes"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblOwnerLabel"))->text(),
              QStringLiteral("Data Access Group:"));
    EXPECT_EQ(dialog.lvSecurityIndexes().topLevelItem(0)->text(1), QStringLiteral("EMPLOYEE"));
    // The list, which the dialog opens on, draws its first entry as current: that entry is
    // chosen, and can be edited and deleted from the keyboard.
    QTreeWidget& list = dialog.lvSecurityIndexes();
    ASSERT_EQ(QApplication::focusWidget(), &list);
    ASSERT_EQ(list.currentItem(), list.topLevelItem(0));
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_TRUE(list.topLevelItem(0)->isSelected());
    EXPECT_TRUE(dialog.btnEdit().isEnabled());
    EXPECT_TRUE(dialog.btnDelete().isEnabled());
    EXPECT_EQ(tabOrder(), (QStringList{"lvSecurityIndexes", "btnNew", "btnEdit", "btnDelete",
                                       "btnOk", "btnCancel", "btnHelp"}));
    list.setFocus();
    // Ctrl+Space toggles the selection of the current entry and leaves it current, so the same key
    // can choose it again below.
    QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_FALSE(dialog.btnEdit().isEnabled()) << "the entry was deselected";
    EXPECT_FALSE(dialog.btnDelete().isEnabled());

    // Chosen again, and deleted: nothing is left selected to edit or delete.
    QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
    // click() on a disabled button does nothing, so without this check a failure would only show
    // up later as a wrong count.
    ASSERT_TRUE(dialog.btnDelete().isEnabled());
    const int entries = list.topLevelItemCount();
    // The answer is set up first because the confirmation box appears, and has to be answered,
    // inside click().
    boxes_->answer(ui::vbYes);
    dialog.btnDelete().click();
    EXPECT_EQ(list.topLevelItemCount(), entries - 1);
    // Deleting must clear the selection and not pass it to a neighbouring entry, or a second press
    // would delete that one.
    EXPECT_FALSE(dialog.btnEdit().isEnabled());
    EXPECT_FALSE(dialog.btnDelete().isEnabled());
}

TEST_P(SecurityFormsTest, NewSecurityIndexStartsOnTheReportAndEscShowsItsTopic)
{
    const auto help = std::make_shared<qvtest::RecordingHelp>();
    // Puts the recorder in place of the help service for this scope only, so Esc is counted and
    // opens no help window.
    const ui::ScopedService<ui::HelpService> helpService(help);
    frmSecurityIndexNew dialog;
    dialog.logic().setServer(server_);
    dialog.logic().setSecurityGroup(QStringLiteral("PAYVIEW"));
    dialog.logic().setSecurityIndexList({});
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.cbReport());
    EXPECT_EQ(dialog.cbReport().currentText(), QStringLiteral("COMMISS"));
    // Choosing another report refills the index box, which then proposes an index of PAYROLL.
    dialog.cbReport().setCurrentIndex(dialog.cbReport().findText(QStringLiteral("PAYROLL")));
    EXPECT_EQ(dialog.cbIndex().currentText(), QStringLiteral("EMPLOYEE"));
    EXPECT_EQ(tabOrder(), (QStringList{"cbReport", "cbIndex", "btnOK", "btnCancel", "btnHelp"}));
    // Sent to whichever widget has the focus after the tab walk, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Esc triggers the Help button, so the dialog stays open and one help request is recorded.
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(help->requests().size(), 1U);
    EXPECT_EQ(help->requests()[0].context, 525);
}

TEST_P(SecurityFormsTest, CriteriaTabLeavesTheGridAndEscShowsItsTopic)
{
    const auto help = std::make_shared<qvtest::RecordingHelp>();
    const ui::ScopedService<ui::HelpService> helpService(help);
    frmSecurityIndexCriteria dialog;
    frmSecurityIndexCriteriaLogic& logic = dialog.logic();
    logic.setServer(server_);
    logic.setSecurityGroup(QStringLiteral("PAYVIEW"));
    logic.setReportName(QStringLiteral("PAYROLL"));
    logic.setIndexNumber(1);
    com::Variant stored;
    // Starts as a failure value, so a call that writes no status is not mistaken for a success.
    std::int32_t istat = -1;
    (void)server_->ServerConnection()->GetSecurityIndex(toBstr(QStringLiteral("PAYVIEW")).get(),
                                                        toBstr(QStringLiteral("PAYROLL")).get(), 1,
                                                        &stored, &istat);
    // The connection hands the index over in a Variant; the logic takes a handle, so the object is
    // taken out and wrapped again.
    logic.setSecurityIndex(handleOf(objectOf<qvlink::ISecurityIndex>(stored)));
    ASSERT_TRUE(dialog.Load());
    // Before the dialog is shown the grid has no focus, and Remove Row is lit only while the grid
    // or one of its editors has it.
    EXPECT_FALSE(dialog.btnRemoveRow().isEnabled());
    shownActive(dialog);
    // The widget counts criteria only. The grid of the logic counts a heading row as well and
    // would say 2 here.
    ASSERT_EQ(dialog.grdCriteria().rowCount(), 1);
    EXPECT_EQ(dialog.grdCriteria().item(0, 1)->text(), QStringLiteral(">="));
    EXPECT_EQ(dialog.grdCriteria().item(0, 2)->text(), QStringLiteral("EMPLOYEE"));
    // The editors are laid over cells, so a row must be as high as a combo box, whatever the DPI.
    EXPECT_EQ(dialog.grdCriteria().rowHeight(0), dialog.cbFields().sizeHint().height());
    EXPECT_EQ(QApplication::focusWidget(), &dialog.grdCriteria());
    EXPECT_TRUE(dialog.btnRemoveRow().isEnabled()) << "the grid has the focus";
    // Remove Row goes dark as soon as OK takes the focus, so Tab passes over it.
    EXPECT_EQ(tabOrder(), (QStringList{"grdCriteria", "btnOK", "btnCancel", "btnClear",
                                       "btnSecurityFields", "btnHelp"}));
    // A click on a cell lays its editor over it; Remove Row stays lit while it edits.
    QTableWidget& grid = dialog.grdCriteria();
    // Item views take mouse events on their viewport, and visualRect gives coordinates of that
    // viewport, so the click goes there and not to the grid itself.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(0, 1)).center());
    EXPECT_EQ(QApplication::focusWidget(), &dialog.cbCompOp());
    EXPECT_EQ(dialog.cbCompOp().currentText(), QStringLiteral(">="));
    // The editor has to start exactly at the left edge of its cell.
    EXPECT_EQ(dialog.cbCompOp().geometry().left(),
              grid.visualRect(grid.model()->index(0, 1)).left());
    EXPECT_TRUE(dialog.btnRemoveRow().isEnabled());
    dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->setFocus();
    EXPECT_FALSE(dialog.btnRemoveRow().isEnabled()) << "OK took the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(help->requests().size(), 1U);
    EXPECT_EQ(help->requests()[0].context, 524);
}

TEST_P(SecurityFormsTest, EachModeShowsItsListsAndDescription)
{
    struct Case {
        // The mode is chosen by calling one of the dialog's own methods, before Load, because Load
        // fills the dialog for the mode already set.
        void (frmCommandSecurity::*mode)();
        const char* caption;
        bool users, profiles;
        const char* description;
    };
    const Case cases[] = {
        {&frmCommandSecurity::GeneralDefault, "Default Settings", false, false, "lblGenDefault"},
        {&frmCommandSecurity::GeneralUserDefault, "User Settings", true, false,
         "lblUserDefaultText"},
        {&frmCommandSecurity::GeneralProfileDefault, "Profile Settings", false, true,
         "lblProfileDefaultText"},
        {&frmCommandSecurity::UserProfileDefault, "User - Profile Settings", true, true,
         "lblUserProfileText"},
    };
    for (const Case& c : cases) {
        frmCommandSecurity dialog;
        dialog.setServer(server_);
        (dialog.*c.mode)();
        ASSERT_TRUE(dialog.Load());
        // Visibility does not depend on focus, so this test does not wait for the window to become
        // active.
        dialog.show();
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("MainCaption"))->text(),
                  QLatin1String(c.caption));
        EXPECT_EQ(shown(dialog, "lbUsers"), c.users) << c.caption;
        EXPECT_EQ(shown(dialog, "lbProfiles"), c.profiles) << c.caption;
        // Checks all four labels, so a description left over from another mode fails as surely as
        // a missing one.
        for (const char* label :
             {"lblGenDefault", "lblUserDefaultText", "lblProfileDefaultText", "lblUserProfileText"})
            EXPECT_EQ(shown(dialog, label), QLatin1String(label) == QLatin1String(c.description))
                << c.caption << " " << label;
        // Delete shows only where a user or profile list is on show to choose from; the general
        // defaults have none.
        EXPECT_EQ(shown(dialog, "btnDelete"), c.users || c.profiles) << c.caption;
        EXPECT_FALSE(shown(dialog, "btnResetToDefault"));
        EXPECT_EQ(dialog.lvSettings().topLevelItemCount(), 9);
        // The blank at the end belongs to the expected heading.
        EXPECT_EQ(dialog.lvRSettings().headerItem()->text(0),
                  QStringLiteral("Allow These Remote Access Commands "));
    }
}

TEST_P(SecurityFormsTest, CommandSecurityKeepsDeleteWhenAUsersSettingsCannotBeRead)
{
    constexpr std::uint8_t kRetrieveUserDefault = 171;
    frmCommandSecurity dialog;
    dialog.setServer(server_);
    dialog.GeneralUserDefault();
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    const auto users = dialog.lbUsers().findItems(QStringLiteral("CLERK"), Qt::MatchExactly);
    ASSERT_EQ(users.size(), 1);
    // Set after Load, so the fault meets the read that ticking a user causes and not the opening
    // of the dialog.
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kRetrieveUserDefault));
    boxes_->answer(ui::vbOK);
    // Ticking the entry reads that user's settings at once; the box about the failure comes up
    // inside this call, which is why its answer is already waiting.
    users.front()->setCheckState(Qt::Checked);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unable to access User Default Command Security settings for CLERK"));
    // With no settings read there is nothing to save, but the user's entry can still be deleted.
    EXPECT_FALSE(dialog.button("btnSave").isEnabled());
    EXPECT_TRUE(dialog.button("btnDelete").isEnabled());
}

// Runs every TEST_P above once at 96 and once at 144 DPI.
INSTANTIATE_TEST_SUITE_P(Dpi, SecurityFormsTest, ::testing::Values(96, 144));

} // namespace
} // namespace desk::test
