#include "desk/mainwin/IndexCommands.h"

#include "desk/mainwin/DeleteCommand.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"

namespace desk {

void IndexCommands::Connect()
{
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuMasterIndexDelete")).onClick = [this] { MasterIndexDelete(); };
    menus.item(QStringLiteral("mnuCustomIndexProperties")).onClick = [this] {
        CustomIndexProperties();
    };
}

void IndexCommands::MasterIndexDelete()
{
    const MainState& state = window_.state();
    if (deleteNamed(
            &window_, state.mCurrentServer.get(),
            {"Delete Master Index definition: ", "Master Index",
             "Unable to delete master index definition: ", &qvlink::IClient::DeleteMasterIndexDef},
            state.mstrMasterIndexName))
        window_.RefillSelectedNode();
}

void IndexCommands::CustomIndexProperties()
{
    const MainState& state = window_.state();
    ui::MsgBox(QStringLiteral("Custom Index: ") + state.mstrCustomIndexID +
                   QStringLiteral("\r\nDescription: ") + state.mstrCustomIndexDesc,
               ui::vbOKOnly | ui::vbInformation, QStringLiteral("Custom Index"), &window_);
}

} // namespace desk
