#include "desk/mainwin/LogonCommands.h"

#include "desk/common/BoxesShown.h"
#include "desk/common/CommandGuard.h"
#include "desk/mainwin/ContextHelp.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/PopupMenus.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/ui/Menu.h"

#include <QStringList>

#include <algorithm>

namespace desk {

namespace {

// The pop-up items that ask the current logon's connection nothing: they keep this desk's own
// settings and registrations, or make a new logon. Help and the items without a command are
// left out as well. An item added later goes over the logon unless it is named here.
const QStringList& askNoLogon()
{
    static const QStringList items{
        QStringLiteral("mnuNetworkAddServer"),     QStringLiteral("mnuNetworkRefresh"),
        QStringLiteral("mnuServerLogon"),          QStringLiteral("mnuServerLogoff"),
        QStringLiteral("mnuServerAutologon"),      QStringLiteral("mnuServerUpdateServer"),
        QStringLiteral("mnuServerRemoveServer"),   QStringLiteral("mnuServerProperties"),
        QStringLiteral("mnuVersionSetOpenDefault")};
    return items;
}

} // namespace

void LogonCommands::Watch()
{
    const std::vector<QString> help = HelpItems();
    for (const QString& name : PopupMenus::ItemNames()) {
        ui::MenuItem& entry = window_.menus().item(name);
        if (entry.isSeparator() || !entry.onClick || askNoLogon().contains(name) ||
            std::find(help.begin(), help.end(), name) != help.end())
            continue;
        watched_.push_back(name);
        entry.onClick = [this, command = std::move(entry.onClick)] { Run(command); };
    }
}

bool LogonCommands::LogonLost() const
{
    return lost_.isCurrent(window_.state().mCurrentServer.get());
}

bool LogonCommands::Offers(const QString& item) const
{
    if (!LogonLost()) return true;
    return std::none_of(watched_.begin(), watched_.end(),
                        [&](const QString& name) { return kinds::same(name, item); });
}

void LogonCommands::Run(const std::function<void()>& command)
{
    if (LogonLost()) return;
    // An error the command lets out is shown here, so that its box counts too.
    if (boxesShown([&] { runCommand(&window_, command); }) == 0) return;
    lost_.noteIfLost(window_.state().mCurrentServer.get());
}

} // namespace desk
