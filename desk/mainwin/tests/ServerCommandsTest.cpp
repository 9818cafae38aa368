// The Network and Server pop-up menus and their commands: log on at first activation and
// from the menu, a user's own custom index after the logon, log off, the auto-logon mark,
// adding, updating and removing a registration.
#include "desk/logon/frmLogon.h"
#include "desk/logon/frmNetworkRegisterServer.h"
#include "desk/logon/frmServerProp.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/TreeView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Holds the program-wide AutoLogon value. A server's own values, such as Userid and ShowLogon, are
// stored under that server's name instead.
const QString kProgramSettings = QStringLiteral("Settings");

// Both servers are registered in the constructor, so they exist before a test body calls load(). A
// test that needs an auto-logon server at start must likewise store the setting before load().
class ServerCommandsTest : public MainWindowTest {
protected:
    ServerCommandsTest()
    {
        registerServer(QStringLiteral("ALPHA"));
        registerServer(QStringLiteral("BETA"));
    }

    // The next logon dialog is answered with this user and password, through a Client that
    // answers with `istat` for a user of `level`.
    void logonAs(const QString& user, std::int32_t level, std::int32_t istat = 0)
    {
        // The answer is only queued here and runs when the dialog is shown, so logonAs has to come
        // before the Activate() or choose() that opens it. The arguments are captured by value
        // because they are gone by then.
        dialogs_->respond([this, user, level, istat](QDialog& d) {
            // The cast is unchecked, so the next dialog shown after logonAs must be the logon
            // dialog.
            auto& logon = static_cast<frmLogon&>(d);
            // Recorded before the field is overwritten, so offered_ keeps what the program had
            // filled in.
            offered_.push_back(logon.edtUserID().text());
            logon.edtUserID().setText(user);
            logon.edtPassword().setText(QStringLiteral("SECRET1"));
            // The script is shared by all logons of a test. Level and status are therefore set
            // just before the button is pressed, and the next logonAs replaces them.
            script_->level = level;
            script_->statuses = {istat};
            // A refused logon raises a message box during btnLogon_Click, so its answer has to be
            // waiting before the click. With status 0 no answer is queued.
            if (istat != 0) boxes_->answer(ui::vbOK);
            {
                // The factory lives only for this block, so the client made for the logon comes
                // from script_ and the factory is gone before the dialog is cancelled or its
                // result read.
                const FakeClientFactory fakes(script_);
                logon.btnLogon_Click();
            }
            // After a refusal the dialog is ended through Cancel, so the caller gets the result of
            // a cancelled logon.
            if (istat != 0) logon.btnCancel().click();
            return logon.result();
        });
    }

    // Looks the node up by key on each call, so it reflects the tree as it is now. The result is
    // null once the server has left the tree, which the removal test relies on.
    ui::TreeNode* serverNode(frmReportSelMain& window, const QString& name)
    {
        return window.Tree().find(window.serverTree().ServerKey(name));
    }

    // Right-clicks a server's node and chooses the item.
    void choose(frmReportSelMain& window, const QString& server, const QString& item)
    {
        ui::TreeNode* node = serverNode(window, server);
        // A failed ASSERT leaves only this helper, not the calling test, which runs on with the
        // failure recorded.
        ASSERT_TRUE(node);
        // The commands take no server argument and act on the node last clicked, so selection and
        // NodeClick must both come before the menu.
        window.Tree().setSelectedItem(node);
        window.NodeClick(node);
        // The choice is queued first because ShowPopupMenu shows the menu and carries out the
        // chosen command before it returns.
        popups_->choose(item);
        window.ShowPopupMenu(kinds::Server);
    }

    // Calls the command directly instead of going through the menu. The server must still have a
    // node in the tree, as the lookup is not checked here.
    void properties(frmReportSelMain& window, const QString& server)
    {
        ui::TreeNode* node = serverNode(window, server);
        window.Tree().setSelectedItem(node);
        window.NodeClick(node);
        window.serverCommands().Properties();
    }

    // BETA, chosen as the auto-logon server, carries the mark and the setting, ALPHA not.
    void expectBetaMarked(frmReportSelMain& window)
    {
        // The mark is the node's picture: the image key is AutoLogon for the marked server and
        // Server for the others. Picture and setting are checked together because they have to
        // change together.
        EXPECT_EQ(serverNode(window, QStringLiteral("ALPHA"))->imageKey(),
                  QStringLiteral("Server"));
        EXPECT_EQ(serverNode(window, QStringLiteral("BETA"))->imageKey(),
                  QStringLiteral("AutoLogon"));
        EXPECT_EQ(ui::GetSetting(kProgramSettings, QStringLiteral("AutoLogon")),
                  QStringLiteral("BETA"));
    }

    // The user ids found in the logon dialogs, one entry per dialog in the order they were shown.
    std::vector<QString> offered_;
};

TEST_F(ServerCommandsTest, TheAutoLogonServerLogsOnAtFirstActivationAndItsTreeGrows)
{
    // Stored in lower case although the server is registered as BETA: the setting has to match a
    // server name without regard to case.
    ASSERT_TRUE(
        ui::SaveSetting(kProgramSettings, QStringLiteral("AutoLogon"), QStringLiteral("beta")));
    const auto window = load();
    // Queued before Activate(), which opens the logon dialog itself.
    logonAs(QStringLiteral("ADMIN"), 1);
    window->Activate();
    ASSERT_EQ(dialogs_->shown(), (std::vector<QString>{QStringLiteral("frmLogon")}));
    EXPECT_EQ(offered_, (std::vector<QString>{QString()})) << "no user id stored yet";
    const auto beta = window->state().mServers.find(QStringLiteral("BETA"));
    ASSERT_TRUE(beta && beta->LoggedOn());
    ui::TreeNode* node = serverNode(*window, QStringLiteral("BETA"));
    ASSERT_TRUE(node);
    // Level 1 gives the five kinds of a plain user, then Import Profiles, Command Security and
    // Security Groups: 5 + 1 + 2 = 8.
    EXPECT_EQ(node->children(), 8) << "a system administrator's kinds";
    EXPECT_TRUE(node->expanded());
    // The automatic logon also makes BETA the current node, which is why the list below holds
    // BETA's eight kinds and not the two servers of the root.
    EXPECT_EQ(window->state().mCurrentNode, node);
    EXPECT_EQ(window->List().count(), 8) << "the list was refilled for the server";
    EXPECT_EQ(ui::GetSetting(QStringLiteral("BETA"), QStringLiteral("Userid")),
              QStringLiteral("ADMIN"));
    EXPECT_EQ(ui::GetSetting(QStringLiteral("BETA"), QStringLiteral("ShowLogon")),
              QStringLiteral("1"));
    // The client is given the registered name, not the lower-case spelling of the setting.
    EXPECT_EQ(script_->logons.at(0).server, QStringLiteral("BETA"));

    // The next logon offers the stored user id; a second activation does nothing.
    window->Activate();
    // No second answer was queued, and the count stays at 1 because only the first activation
    // starts the automatic logon.
    EXPECT_EQ(dialogs_->shown().size(), 1u);
}

TEST_F(ServerCommandsTest, TheServerMenuFollowsTheLogonAndLogOffEmptiesOnlyThatServer)
{
    const auto window = load();
    // This pointer is used to the end of the test, so logging on and off must fill and empty the
    // node without replacing it.
    ui::TreeNode* alpha = serverNode(*window, QStringLiteral("ALPHA"));
    window->Tree().setSelectedItem(alpha);
    window->NodeClick(alpha);
    // Dismissing closes the menu with no command run, so its items can be read while ALPHA is
    // still logged off.
    popups_->dismiss();
    window->ShowPopupMenu(kinds::Server);
    ASSERT_EQ(popups_->shown().size(), 1u);
    std::vector<QString> offered;
    for (const auto& item : popups_->shown()[0].items)
        offered.push_back(item.name);
    // The whole list is compared, order included, so this also shows that mnuServerLogoff is not
    // offered before a logon.
    EXPECT_EQ(offered,
              (std::vector<QString>{
                  QStringLiteral("mnuServerLogon"), QStringLiteral("mnuServerAutologon"),
                  QStringLiteral("mnuServerUpdateServer"), QStringLiteral("mnuServerRemoveServer"),
                  QStringLiteral("mnuServerProperties"), QStringLiteral("mnuServerHelp")}));

    // Three levels of authority give three sizes of subtree; level 3 gets the five basic kinds.
    logonAs(QStringLiteral("CLERK"), 3);
    choose(*window, QStringLiteral("ALPHA"), QStringLiteral("mnuServerLogon"));
    EXPECT_EQ(alpha->children(), 5) << "a user's kinds";
    // Level 2 adds Import Profiles to the five, hence 6 children for BETA.
    logonAs(QStringLiteral("DEPTADM"), 2);
    choose(*window, QStringLiteral("BETA"), QStringLiteral("mnuServerLogon"));
    EXPECT_EQ(serverNode(*window, QStringLiteral("BETA"))->children(), 6);

    // BETA was clicked last, so ALPHA is selected and clicked again before the menu opens; the log
    // off has to reach ALPHA alone.
    popups_->choose(QStringLiteral("mnuServerLogoff"));
    window->Tree().setSelectedItem(alpha);
    window->NodeClick(alpha);
    window->ShowPopupMenu(kinds::Server);
    offered.clear();
    // shown() keeps every menu of the test, so the latest one is at the back.
    for (const auto& item : popups_->shown().back().items)
        offered.push_back(item.name);
    // Log off now stands in the first place, where log on stood in the earlier menu.
    EXPECT_EQ(offered.at(0), QStringLiteral("mnuServerLogoff"));
    EXPECT_FALSE(window->state().mServers.find(QStringLiteral("ALPHA"))->LoggedOn());
    // The server stays listed and registered; only its subtree and its logon go.
    EXPECT_EQ(alpha->children(), 0);
    EXPECT_EQ(serverNode(*window, QStringLiteral("BETA"))->children(), 6);
    // ALPHA is the current node and has no children left, so its list is empty too.
    EXPECT_EQ(window->List().count(), 0);
    EXPECT_EQ(script_->clientsAlive, 1) << "only BETA's logon is held";
}

TEST_F(ServerCommandsTest, AFailedLogonBuildsNothingAndStoresNothing)
{
    const auto window = load();
    // A status other than 0 makes logonAs queue an OK for the error box and then cancel the
    // dialog.
    logonAs(QStringLiteral("LOCKED"), 3, -13);
    choose(*window, QStringLiteral("ALPHA"), QStringLiteral("mnuServerLogon"));
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("User Id Error"));
    EXPECT_EQ(serverNode(*window, QStringLiteral("ALPHA"))->children(), 0);
    // The default comes back only when nothing is stored. It is a visible word so that a missing
    // value can be told from a stored empty one.
    EXPECT_EQ(
        ui::GetSetting(QStringLiteral("ALPHA"), QStringLiteral("Userid"), QStringLiteral("Empty")),
        QStringLiteral("Empty"));
}

TEST_F(ServerCommandsTest, TheAutoLogonMarkMovesBetweenServers)
{
    ASSERT_TRUE(
        ui::SaveSetting(kProgramSettings, QStringLiteral("AutoLogon"), QStringLiteral("ALPHA")));
    const auto window = load();
    // The item belongs to the window's menu and not to a server, so one reference can be read
    // after each choice.
    ui::MenuItem& item = window->menus().item(QStringLiteral("mnuServerAutologon"));
    // ALPHA holds the mark at this point. Marking BETA has to take it from ALPHA, as there is one
    // setting and so one auto-logon server.
    choose(*window, QStringLiteral("BETA"), QStringLiteral("mnuServerAutologon"));
    EXPECT_TRUE(item.checked());
    expectBetaMarked(*window);

    // The same command on the marked server takes the mark off: the item is unchecked, the picture
    // goes back to Server and the setting is deleted, not left blank.
    choose(*window, QStringLiteral("BETA"), QStringLiteral("mnuServerAutologon"));
    EXPECT_FALSE(item.checked());
    EXPECT_EQ(serverNode(*window, QStringLiteral("BETA"))->imageKey(), QStringLiteral("Server"));
    EXPECT_EQ(
        ui::GetSetting(kProgramSettings, QStringLiteral("AutoLogon"), QStringLiteral("Empty")),
        QStringLiteral("Empty"));
}

// The user's settings cannot be written (their file's place is taken by a directory): the
// mark and the check stay where they were, the user is told, and once the settings can be
// written again the mark moves.
TEST_F(ServerCommandsTest, AnAutoLogonThatCannotBeStoredMovesNoMark)
{
    ASSERT_TRUE(
        ui::SaveSetting(kProgramSettings, QStringLiteral("AutoLogon"), QStringLiteral("ALPHA")));
    const auto window = load();
    ui::MenuItem& item = window->menus().item(QStringLiteral("mnuServerAutologon"));
    // The file that holds the HKEY_CURRENT_USER settings, where the auto-logon setting of ALPHA
    // was just stored.
    const QString hive = QString::fromStdString(registry.hiveFile("HKEY_CURRENT_USER"));
    const QString kept = hive + QStringLiteral(".kept");
    // The file is moved aside and not deleted, so that ALPHA's setting is there again when it is
    // put back.
    ASSERT_TRUE(QFile::rename(hive, kept));
    // A directory under the file's name makes the write fail without any change to the program or
    // to file permissions.
    ASSERT_TRUE(QDir().mkdir(hive));
    boxes_->answer(ui::vbOK);
    choose(*window, QStringLiteral("BETA"), QStringLiteral("mnuServerAutologon"));
    // ASSERT and not EXPECT, because the next line reads the first box and needs it to exist.
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The server BETA could not be made the one that logs on when the "
                             "program starts: the setting could not be stored."));
    // The setting has to be stored before anything on screen changes; with the opposite order BETA
    // would look marked although the next start would still use ALPHA.
    EXPECT_FALSE(item.checked());
    EXPECT_EQ(serverNode(*window, QStringLiteral("ALPHA"))->imageKey(),
              QStringLiteral("AutoLogon"));
    EXPECT_EQ(serverNode(*window, QStringLiteral("BETA"))->imageKey(), QStringLiteral("Server"));

    // The directory must go first, since QFile::rename does not replace something that already has
    // the target name.
    ASSERT_TRUE(QDir().rmdir(hive));
    ASSERT_TRUE(QFile::rename(kept, hive));
    // No box answer is queued here, as the write is expected to succeed this time.
    choose(*window, QStringLiteral("BETA"), QStringLiteral("mnuServerAutologon"));
    EXPECT_TRUE(item.checked());
    expectBetaMarked(*window);
}

TEST_F(ServerCommandsTest, AServerNamedEmptyIsNoAutoLogonServerUntilMarkedAndThenLogsOn)
{
    // The name is the same word that the tests pass as the default when they read AutoLogon, so a
    // lookup that compared such a default with server names would mark this server.
    registerServer(QStringLiteral("Empty"));
    {
        // This window lives only to the end of the block. The load() after it is a fresh start
        // that can know the choice only from the stored setting.
        const auto window = load();
        ui::TreeNode* node = serverNode(*window, QStringLiteral("Empty"));
        ASSERT_TRUE(node);
        window->Tree().setSelectedItem(node);
        window->NodeClick(node);
        popups_->dismiss();
        window->ShowPopupMenu(kinds::Server);
        EXPECT_FALSE(window->menus().item(QStringLiteral("mnuServerAutologon")).checked())
            << "nothing is stored";
        EXPECT_EQ(serverNode(*window, QStringLiteral("Empty"))->imageKey(),
                  QStringLiteral("Server"));
        choose(*window, QStringLiteral("Empty"), QStringLiteral("mnuServerAutologon"));
        // Read without a default, so the word can only come from the setting itself.
        EXPECT_EQ(ui::GetSetting(kProgramSettings, QStringLiteral("AutoLogon")),
                  QStringLiteral("Empty"));
    }
    // The next start lists it as the auto-logon server and logs it on.
    const auto window = load();
    EXPECT_EQ(serverNode(*window, QStringLiteral("Empty"))->imageKey(),
              QStringLiteral("AutoLogon"));
    // The logon is queued before Activate(), which has to find the marked server and open the
    // dialog for it.
    logonAs(QStringLiteral("ADMIN"), 1);
    window->Activate();
    const auto empty = window->state().mServers.find(QStringLiteral("Empty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->LoggedOn());
}

TEST_F(ServerCommandsTest, RemovingTheAutoLogonServerDeletesTheSetting)
{
    // Lower case again: removing ALPHA must recognise alpha as the same server and clear the
    // setting.
    ASSERT_TRUE(
        ui::SaveSetting(kProgramSettings, QStringLiteral("AutoLogon"), QStringLiteral("alpha")));
    const auto window = load();

    // Removal asks first, so the answer has to be queued before the command. Cancel must leave the
    // node in the tree.
    boxes_->answer(ui::vbCancel);
    choose(*window, QStringLiteral("ALPHA"), QStringLiteral("mnuServerRemoveServer"));
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Remove Server ALPHA?"));
    EXPECT_TRUE(serverNode(*window, QStringLiteral("ALPHA")));

    boxes_->answer(ui::vbOK);
    // BETA does not hold the auto-logon setting, so its removal must leave the value alone, down
    // to its spelling.
    choose(*window, QStringLiteral("BETA"), QStringLiteral("mnuServerRemoveServer"));
    EXPECT_FALSE(serverNode(*window, QStringLiteral("BETA")));
    EXPECT_EQ(ui::GetSetting(kProgramSettings, QStringLiteral("AutoLogon")),
              QStringLiteral("alpha"))
        << "another server's removal keeps it";

    boxes_->answer(ui::vbOK);
    choose(*window, QStringLiteral("ALPHA"), QStringLiteral("mnuServerRemoveServer"));
    EXPECT_FALSE(serverNode(*window, QStringLiteral("ALPHA")));
    EXPECT_EQ(
        ui::GetSetting(kProgramSettings, QStringLiteral("AutoLogon"), QStringLiteral("Empty")),
        QStringLiteral("Empty"));
    // The removed node was the current one. The window has to fall back to the root, or
    // mCurrentNode would point to a node that no longer exists.
    EXPECT_EQ(window->state().mCurrentNode, window->state().mNetworkNode);
    // Both servers are gone by now, so the root has nothing to list.
    EXPECT_EQ(window->List().count(), 0);
}

TEST_F(ServerCommandsTest, PropertiesShowTheRegistrationAndTheLogon)
{
    const auto window = load();
    dialogs_->respond([&](QDialog& d) {
        // Inside these answers the name properties means the dialog and hides the fixture's helper
        // of the same name, which the test body calls afterwards.
        auto& properties = static_cast<frmServerProp&>(d);
        EXPECT_EQ(properties.label("lblServerName").text(), QStringLiteral("ALPHA"));
        EXPECT_EQ(properties.label("lblIPAddress").text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(properties.label("lblLgnPort").text(), QStringLiteral("47110"));
        EXPECT_EQ(properties.label("lblRSPort").text(), QStringLiteral("47111"));
        EXPECT_EQ(properties.label("lblStatus").text(), QStringLiteral("Logged Off"));
        // isHidden() is used because isVisible() would also be false for a label whose dialog is
        // not on screen.
        EXPECT_TRUE(properties.label("lblUserID").isHidden());
        return QDialog::Accepted;
    });
    properties(*window, QStringLiteral("ALPHA"));
    EXPECT_EQ(dialogs_->shown().size(), 1u);

    logonAs(QStringLiteral("DEPTADM"), 2);
    choose(*window, QStringLiteral("ALPHA"), QStringLiteral("mnuServerLogon"));
    dialogs_->respond([&](QDialog& d) {
        auto& properties = static_cast<frmServerProp&>(d);
        EXPECT_EQ(properties.label("lblStatus").text(), QStringLiteral("Logged On"));
        EXPECT_EQ(properties.label("lblUserID").text(), QStringLiteral("DEPTADM"));
        // Level 2, as passed to logonAs, is shown in words.
        EXPECT_EQ(properties.label("lblAuthority").text(), QStringLiteral("Department Admin"));
        EXPECT_EQ(properties.label("lblDepartment").text(), QStringLiteral("ACCOUNTS"));
        EXPECT_FALSE(properties.label("lblUserID").isHidden());
        return QDialog::Accepted;
    });
    properties(*window, QStringLiteral("ALPHA"));

    // A registration removed behind the window's back: while logged on, the rows show what
    // the logon uses.
    removeServer(QStringLiteral("ALPHA"));
    dialogs_->respond([&](QDialog& d) {
        auto& properties = static_cast<frmServerProp&>(d);
        EXPECT_EQ(properties.label("lblIPAddress").text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(properties.label("lblStatus").text(), QStringLiteral("Logged On"));
        return QDialog::Accepted;
    });
    properties(*window, QStringLiteral("ALPHA"));
}

TEST_F(ServerCommandsTest, AddServerRegistersTheServerAndTheTreeListsIt)
{
    const auto window = load();
    window->Tree().setSelectedItem(window->state().mNetworkNode);
    window->NodeClick(window->state().mNetworkNode);
    // A name listed in another case is refused; the dialog stays open for another.
    dialogs_->respond([&](QDialog& d) {
        auto& dialog = static_cast<frmNetworkRegisterServer&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Server"));
        dialog.edtName().setText(QStringLiteral("alpha"));
        dialog.edtAddress().setText(QStringLiteral("127.0.0.1"));
        boxes_->answer(ui::vbOK);
        dialog.btnAdd_Click();
        EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Server name already exists"));
        // The result is still 0, so the refused name has not accepted the dialog. The same dialog
        // can be corrected and submitted again.
        EXPECT_EQ(dialog.result(), 0);
        dialog.edtName().setText(QStringLiteral("GAMMA"));
        dialog.edtLogonPort().setText(QStringLiteral("6001"));
        dialog.btnAdd_Click();
        return dialog.result();
    });
    // Both the dialog's answer and the menu choice must be waiting before the menu opens, because
    // the command runs inside ShowPopupMenu.
    popups_->choose(QStringLiteral("mnuNetworkAddServer"));
    window->ShowPopupMenu(kinds::Network);
    ASSERT_EQ(dialogs_->shown(),
              (std::vector<QString>{QStringLiteral("frmNetworkRegisterServer")}));
    EXPECT_TRUE(serverNode(*window, QStringLiteral("GAMMA")));
    EXPECT_TRUE(window->state().mServers.find(QStringLiteral("GAMMA")));
    // ALPHA, BETA and the new GAMMA.
    EXPECT_EQ(window->List().count(), 3) << "the root's list was refilled";

    // The registration went to the client library: Update Server reads it back, and saves
    // a new address without touching the tree.
    dialogs_->respond([&](QDialog& d) {
        auto& dialog = static_cast<frmNetworkRegisterServer&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update Server"));
        EXPECT_EQ(dialog.edtName().text(), QStringLiteral("GAMMA"));
        EXPECT_EQ(dialog.edtAddress().text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(dialog.edtRSPort().text(), QStringLiteral("5557"));
        EXPECT_EQ(dialog.edtLogonPort().text(), QStringLiteral("6001"));
        dialog.edtAddress().setText(QStringLiteral("10.1.2.3"));
        boxes_->answer(ui::vbOK);
        dialog.btnUpdate_Click();
        EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Server GAMMA updated"));
        return dialog.result();
    });
    choose(*window, QStringLiteral("GAMMA"), QStringLiteral("mnuServerUpdateServer"));
    // The properties dialog is opened afterwards to show that the new address was really saved and
    // is read back.
    dialogs_->respond([&](QDialog& d) {
        EXPECT_EQ(static_cast<frmServerProp&>(d).label("lblIPAddress").text(),
                  QStringLiteral("10.1.2.3"));
        return QDialog::Accepted;
    });
    properties(*window, QStringLiteral("GAMMA"));
    // Add, update and properties: the refused name did not open a dialog of its own.
    EXPECT_EQ(dialogs_->shown().size(), 3u);
}

TEST_F(ServerCommandsTest, AUserWithACustomIndexOfTheirOwnHasItSearchedAfterTheLogon)
{
    const auto window = load();
    int searches = 0;
    // Replaces the search with a counter, so the test sees when it is asked for without running
    // one.
    window->serverCommands().onCustomIndexSearch = [&](const std::shared_ptr<clsServer>&) {
        ++searches;
    };
    // A cancelled logon asks for nothing.
    dialogs_->respond([](QDialog&) { return int(QDialog::Rejected); });
    choose(*window, QStringLiteral("ALPHA"), QStringLiteral("mnuServerLogon"));
    EXPECT_TRUE(script_->cidKeys.empty());

    logonAs(QStringLiteral("SALES"), 3);
    choose(*window, QStringLiteral("ALPHA"), QStringLiteral("mnuServerLogon"));
    EXPECT_EQ(searches, 0) << "no custom index of their own";
    // The lookup was made with the user's own id as its key, but it found nothing, so no search
    // followed.
    EXPECT_EQ(script_->cidKeys, (std::vector<QString>{QStringLiteral("SALES")}));

    // From here on the script's lookup succeeds and returns this index. It is changed between the
    // two logons so that the same window shows both outcomes.
    script_->cidStatus = 0;
    script_->cidId = QStringLiteral("101");
    script_->cidDescription = QStringLiteral("Invoices by customer and amount");
    logonAs(QStringLiteral("CLERK"), 3);
    choose(*window, QStringLiteral("BETA"), QStringLiteral("mnuServerLogon"));
    EXPECT_EQ(searches, 1);
    // The id and description found are kept in the window's state.
    EXPECT_EQ(window->state().mstrCustomIndexID, QStringLiteral("101"));
    EXPECT_EQ(window->state().mstrCustomIndexDesc,
              QStringLiteral("Invoices by customer and amount"));
    EXPECT_EQ(serverNode(*window, QStringLiteral("BETA"))->children(), 5)
        << "the tree was built first";
}

} // namespace
} // namespace desk::test
