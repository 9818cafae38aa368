#include "desk/mainwin/ServerCommands.h"

#include "desk/common/BareName.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/LogonOpeners.h"
#include "desk/common/LogonWindows.h"
#include "desk/mainwin/AutoLogonSetting.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/MainServers.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/TreeView.h"

namespace desk {

namespace {

const QString kEmpty = QStringLiteral("Empty");

} // namespace

void saveLogonSettings(const QString& server, const QString& userID, std::optional<int> showLogon)
{
    std::vector<std::pair<QString, QString>> values{{QStringLiteral("Userid"), userID}};
    if (showLogon) values.emplace_back(QStringLiteral("ShowLogon"), QString::number(*showLogon));
    (void)ui::SaveSettings(server, values);
}

void ServerCommands::refillList(ui::TreeNode* node)
{
    window_.state().mstrListKey.clear();
    window_.NodeClick(node);
}

ui::TreeNode* ServerCommands::serverNode(const QString& name) const
{
    return window_.Tree().find(window_.serverTree().ServerKey(name));
}

void ServerCommands::LogOn()
{
    MainState& state = window_.state();
    const std::shared_ptr<clsServer> server = state.mCurrentServer;
    if (!server) return;
    const QString& name = server->Name();
    const bool showLogon =
        ui::GetSetting(name, QStringLiteral("ShowLogon"), QStringLiteral("1")).toInt() != 0;
    const QString stored = ui::GetSetting(name, QStringLiteral("Userid"), kEmpty);
    const QString offered = kinds::same(stored, kEmpty) || !showLogon ? QString() : stored;

    if (server->Logon(offered)) {
        ignoringErrors([&] { window_.serverTree().BuildServerTree(*server); });
        ignoringErrors([&] {
            if (ui::TreeNode* groups =
                    window_.Tree().find(window_.serverTree().ServerKey(name) + u';' +
                                        kinds::ReportGroups + QStringLiteral("Report Groups")))
                groups->setExpanded(true);
        });
        state.mstrListKey.clear();
        ignoringErrors([&] {
            const auto show = showLogonOf(*server);
            saveLogonSettings(name, server->userID(),
                              show.answered() ? std::optional<int>(show.value()) : std::nullopt);
        });
    }
    ignoringErrors([&] { window_.NodeClick(state.mCurrentNode); });
    if (!server->LoggedOn()) return;

    // A user with a custom index of their own gets it at once; a status says there is none.
    const QString key = bareName(server->userID());
    auto custom = userCustomIndex(*server, key);
    switch (custom.outcome()) {
    case ServerOutcome::Answered: break;
    // A read that failed is no answer that the user has none: the user is told, and can
    // log on again for it.
    case ServerOutcome::NotReceived:
        ui::MsgBox(QStringLiteral("The custom index of user ") + key +
                       QStringLiteral(" could not be read from server ") + name +
                       QStringLiteral(": ") + custom.description(),
                   ui::vbOKOnly | ui::vbExclamation, QString(), &window_);
        return;
    case ServerOutcome::ServerSaidNo:
    case ServerOutcome::NotFoundOrRefused: return;
    }
    UserCustomIndex read = custom.take();
    state.mstrCustomIndexID = std::move(read.id);
    state.mstrCustomIndexDesc = std::move(read.description);
    // The refill above may have left no current server (a logon from the root's list): the
    // search is for the server that has just logged on.
    if (onCustomIndexSearch) onCustomIndexSearch(server);
}

void ServerCommands::LogOff()
{
    MainState& state = window_.state();
    if (!state.mCurrentServer) return;
    // The windows of this logon act through its connection, which the next logon (another
    // user's, perhaps) replaces: they close first, each asking about its unsaved work, and
    // a close the user cancels keeps the server logged on.
    if (!closeLogonWindows(*state.mCurrentServer)) return;
    state.mCurrentServer->Logoff();
    ignoringErrors(
        [&] { window_.serverTree().ClearServerNode(serverNode(state.mCurrentServer->Name())); });
    refillList(state.mCurrentNode);
}

void ServerCommands::AddServer()
{
    MainState& state = window_.state();
    registerServerDialog()(&window_, QString(), state.mServers);
    ignoringErrors([&] { window_.serverTree().RefreshNetworkNode(); });
    refillList(state.mCurrentNode);
}

void ServerCommands::UpdateServer()
{
    MainState& state = window_.state();
    if (!state.mCurrentServer) return;
    registerServerDialog()(&window_, state.mCurrentServer->Name(), state.mServers);
}

void ServerCommands::NetworkRefresh()
{
    ignoringErrors([&] { window_.serverTree().RefreshNetworkNode(); });
    ignoringErrors([&] { window_.treeRefresh().RefreshExpandedServers(); });
    refillList(window_.state().mCurrentNode);
}

void ServerCommands::ServerRefresh()
{
    const auto& server = window_.state().mCurrentServer;
    if (server && server->LoggedOn()) window_.treeRefresh().RefreshServerNode(server.get());
}

void ServerCommands::AutoLogon()
{
    MainState& state = window_.state();
    if (!state.mCurrentServer) return;
    const QString& name = state.mCurrentServer->Name();
    ui::MenuItem& item = window_.menus().item(QStringLiteral("mnuServerAutologon"));
    item.setChecked(!item.checked());
    if (!item.checked()) {
        ignoringErrors([&] {
            if (ui::TreeNode* node = serverNode(name)) node->setImageKey(QStringLiteral("Server"));
        });
        DeleteAutoLogon();
        return;
    }
    // The pictures and the check mark show the setting as stored: one that could not be
    // stored leaves them as they were, and says so.
    const std::optional<QString> previous = StoredAutoLogon();
    if (!SaveAutoLogon(name)) {
        item.setChecked(false);
        ui::MsgBox(QStringLiteral("The server ") + name +
                       QStringLiteral(" could not be made the one that logs on when the program "
                                      "starts: the setting could not be stored."),
                   ui::vbExclamation, QString(), &window_);
        return;
    }
    // A stored server that has no node any more has no picture to reset.
    if (previous)
        ignoringErrors([&] {
            if (ui::TreeNode* node = serverNode(*previous))
                node->setImageKey(QStringLiteral("Server"));
        });
    ignoringErrors([&] {
        if (ui::TreeNode* node = serverNode(name)) node->setImageKey(QStringLiteral("AutoLogon"));
    });
}

void ServerCommands::RemoveServer()
{
    MainState& state = window_.state();
    if (!state.mCurrentServer) return;
    const QString name = state.mCurrentServer->Name();
    if (ui::MsgBox(QStringLiteral("Remove Server ") + name + u'?', ui::vbOKCancel, QString(),
                   &window_) != ui::vbOK)
        return;
    const ServerRemoval removal = removeServerRegistration(name);
    if (const auto& error = removal.notMade) {
        ui::MsgBox(QStringLiteral("Error creating QVBASE object: ") +
                       QString::number(error->number) + QStringLiteral("\r\n") + error->description,
                   ui::vbOKOnly, QString(), &window_);
        return;
    }
    const std::int32_t istat = removal.status;
    if (istat != 0) {
        ui::MsgBox(QStringLiteral("Error removing Server, rc = ") + QString::number(istat),
                   ui::vbOKOnly, QString(), &window_);
        return;
    }
    state.mCurrentServer = nullptr;
    ignoringErrors([&] { window_.serverTree().RefreshNetworkNode(); });
    // The root always remains, so a dropped selection falls back on it.
    ui::TreeNode* selected = window_.Tree().selectedItem();
    state.mCurrentNode = selected ? selected : state.mNetworkNode;
    if (!selected) window_.Tree().setSelectedItem(state.mNetworkNode);
    refillList(state.mCurrentNode);
    if (IsAutoLogonServer(name)) DeleteAutoLogon();
}

void ServerCommands::Properties()
{
    serverPropertiesDialog()(&window_, window_.state().mCurrentServer);
}

void ServerCommands::SetServerMenu()
{
    const MainState& state = window_.state();
    const bool loggedOn = state.mCurrentServer && state.mCurrentServer->LoggedOn();
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuServerLogoff")).setVisible(loggedOn);
    menus.item(QStringLiteral("mnuServerLogon")).setVisible(!loggedOn);
    menus.item(QStringLiteral("mnuServerImportFile"))
        .setVisible(loggedOn && IsAdministrator(state.mCurrentServer->AuthorityLevel()));
    menus.item(QStringLiteral("mnuServerRefresh")).setVisible(loggedOn);
    menus.item(QStringLiteral("mnuServerBar2")).setVisible(loggedOn);
    menus.item(QStringLiteral("mnuServerAutologon"))
        .setChecked(state.mCurrentServer && IsAutoLogonServer(state.mCurrentServer->Name()));
}

} // namespace desk
