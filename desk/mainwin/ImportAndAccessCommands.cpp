#include "desk/mainwin/ImportAndAccessCommands.h"

#include "desk/common/AccessOpeners.h"
#include "desk/mainwin/DeleteCommand.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/ui/Menu.h"

namespace desk {

namespace {

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

void ImportAndAccessCommands::Connect()
{
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuImportProfileDelete")).onClick = [this] {
        ImportProfileDelete();
    };
    menus.item(QStringLiteral("mnuPageAccessGroupDelete")).onClick = [this] {
        PageAccessGroupDelete();
    };
    menus.item(QStringLiteral("mnuUserAccessGroupDelete")).onClick = [this] {
        UserAccessGroupDelete();
    };
    menus.item(QStringLiteral("mnuPageAccessGroupProperties")).onClick = [this] {
        PageAccessGroupProperties();
    };
    menus.item(QStringLiteral("mnuUserAccessGroupProperties")).onClick = [this] {
        UserAccessGroupProperties();
    };
}

void ImportAndAccessCommands::ImportProfileDelete()
{
    const MainState& state = window_.state();
    const QString& name = state.mstrImportProfileName;
    if (deleteNamed(&window_, state.mCurrentServer.get(),
                    {"Delete import profile ", "Import Profile",
                     "Unable to delete import profile: ", &qvlink::IClient::DeleteImportProfile},
                    name, withoutTrailingBlanks(name)))
        window_.RefillSelectedNode();
}

void ImportAndAccessCommands::PageAccessGroupDelete()
{
    const MainState& state = window_.state();
    if (deleteNamed(&window_, state.mCurrentServer.get(),
                    {"Delete Security Group: ", "Security Group",
                     "Unable to delete Security Group: ", &qvlink::IClient::DeleteSecurityGroup},
                    state.mstrPageAccessGroupName))
        window_.RefillSelectedNode();
}

void ImportAndAccessCommands::UserAccessGroupDelete()
{
    const MainState& state = window_.state();
    if (deleteNamed(
            &window_, state.mCurrentServer.get(),
            {"Delete Supervisor Group: ", "Supervisor Group",
             "Unable to delete Supervisor Group: ", &qvlink::IClient::DeleteSupervisorGroup},
            state.mstrUserAccessGroupName))
        window_.RefillSelectedNode();
}

void ImportAndAccessCommands::PageAccessGroupProperties()
{
    const MainState& state = window_.state();
    pageAccessGroupPropertiesDialog()(&window_, state.mCurrentServer,
                                      state.mstrPageAccessGroupName);
}

void ImportAndAccessCommands::UserAccessGroupProperties()
{
    const MainState& state = window_.state();
    userAccessGroupPropertiesDialog()(&window_, state.mCurrentServer,
                                      state.mstrUserAccessGroupName);
}

} // namespace desk
