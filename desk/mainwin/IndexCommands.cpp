/*
 * Gives the master and custom index menu items their handlers, which act on whatever the main
 * window's state names at the moment of the click: the current server and the index's name or id.
 * A handler that needs a definition or a script fetches it from the server first and opens its
 * window only when the fetch succeeded; otherwise a box tells the user. After New, Edit and a
 * successful Delete the list or the selected node is filled again, so that the window shows the
 * server's present indexes.
 */
#include "desk/mainwin/IndexCommands.h"

#include "desk/common/CustomIndexOpener.h"
#include "desk/common/WholeNumber.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/IndexDefOpeners.h"
#include "desk/server/MainDeletes.h"
#include "desk/server/MainMasterIndexes.h"
#include "desk/server/SearchOpeners.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"

namespace desk {

// Has to run before LogonCommands::Watch, which wraps the onClick it finds and passes over items
// that have none. Connecting later would replace the wrapper, and the command would run even while
// the logon's connection is lost.
void IndexCommands::Connect()
{
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuMasterIndexSearch")).onClick = [this] { MasterIndexSearch(); };
    menus.item(QStringLiteral("mnuMasterIndexNew")).onClick = [this] { MasterIndexNew(); };
    menus.item(QStringLiteral("mnuMasterIndexEdit")).onClick = [this] { MasterIndexEdit(); };
    menus.item(QStringLiteral("mnuMasterIndexDelete")).onClick = [this] { MasterIndexDelete(); };
    menus.item(QStringLiteral("mnuMasterIndexProperties")).onClick = [this] {
        MasterIndexProperties();
    };
    menus.item(QStringLiteral("mnuCustomIndexProperties")).onClick = [this] {
        CustomIndexProperties();
    };
    menus.item(QStringLiteral("mnuCustomIndexSearch")).onClick = [this] { CustomIndexSearch(); };
    // The caller names the server here, but the index id and description still come from the
    // window's state, so they must be set before this is called.
    window_.serverCommands().onCustomIndexSearch =
        [this](const std::shared_ptr<clsServer>& server) { CustomIndexSearch(server); };
}

void IndexCommands::MasterIndexNew()
{
    const MainState& state = window_.state();
    // A copy, not a reference: ListPane::RefreshList sets mCurrentServer to null, and this pointer
    // keeps the server alive until the command ends.
    const std::shared_ptr<clsServer> server = state.mCurrentServer;
    if (!server || !server->ServerConnection()) return;
    auto created = newMasterIndexDefinition(*server);
    // Both results are read before take() moves the value out. The call can go through and the
    // server still refuse: an hr of success with an istat of -1 counts as failed, an istat of 0 or
    // more as handed over.
    const bool handed = !win::FAILED(created.hr()) && created.istat() >= 0;
    const MasterIndexDefHandle definition = created.take();
    if (!handed || !definition) {
        ui::MsgBox(QStringLiteral("Error creating master index definition."),
                   ui::vbOKOnly | ui::vbCritical, QString(), &window_);
        return;
    }
    masterIndexDefinitionDialog()(&window_, server, definition);
    // The current node is read only once the dialog call has returned, so the refill goes to the
    // node that is current then.
    window_.RefillList(window_.state().mCurrentNode);
}

void IndexCommands::MasterIndexEdit()
{
    const MainState& state = window_.state();
    const std::shared_ptr<clsServer> server = state.mCurrentServer;
    if (!server || !server->ServerConnection()) return;
    // The definition is asked for by name at each edit, so the dialog starts from the server's
    // copy and not from anything the window kept.
    auto read = masterIndexDefinition(*server, state.mstrMasterIndexName);
    const bool handed = !win::FAILED(read.hr()) && read.istat() >= 0;
    const MasterIndexDefHandle definition = read.take();
    if (!handed || !definition) {
        ui::MsgBox(QStringLiteral("Error loading master index definition."),
                   ui::vbOKOnly | ui::vbCritical, QString(), &window_);
        return;
    }
    masterIndexDefinitionDialog()(&window_, server, definition);
    window_.RefillSelectedNode();
}

void IndexCommands::MasterIndexSearch()
{
    const MainState& state = window_.state();
    masterIndexSearchDialog()(&window_, state.mCurrentServer, state.mstrMasterIndexName);
}

void IndexCommands::MasterIndexProperties()
{
    const MainState& state = window_.state();
    masterIndexPropertiesDialog()(&window_, state.mCurrentServer, state.mstrMasterIndexName);
}

void IndexCommands::MasterIndexDelete()
{
    const MainState& state = window_.state();
    // The node is filled again only when deleteNamed returns true; on false the tree and list stay
    // as they are.
    if (deleteNamed(&window_, state.mCurrentServer.get(),
                    {"Delete Master Index definition: ", "Master Index",
                     "Unable to delete master index definition: ", NamedObject::MasterIndex,
                     "The master index "},
                    state.mstrMasterIndexName))
        window_.RefillSelectedNode();
}

void IndexCommands::CustomIndexSearch()
{
    CustomIndexSearch(window_.state().mCurrentServer);
}

void IndexCommands::CustomIndexSearch(const std::shared_ptr<clsServer>& server)
{
    const MainState& state = window_.state();
    // A server that is not logged on has no connection to ask for the script either.
    if (!server || !server->ServerConnection()) {
        ui::MsgBox(QStringLiteral("mnuCustomIndexSearch_Click(): Not logged on!"), ui::vbOKOnly,
                   QString(), &window_);
        return;
    }
    // An id that is no number names no custom index: nothing is asked.
    const std::optional<std::int32_t> id = wholeNumber(state.mstrCustomIndexID);
    // Stays empty in three cases that share one box below: the id is no number, the call or its
    // status failed, or the script itself is empty. An id of "12" asks for script 12, while "abc"
    // asks nothing.
    QString text;
    if (id) {
        auto read = customIndexScript(*server, *id);
        if (!win::FAILED(read.hr()) && read.istat() >= 0) text = read.take();
    }
    if (text.isEmpty()) {
        ui::MsgBox(QStringLiteral("Could not get Custom Index script!"), ui::vbOKOnly, QString(),
                   &window_);
        return;
    }
    customIndexWindow()({&window_, server, state.mstrCustomIndexDesc, text});
}

void IndexCommands::CustomIndexProperties()
{
    const MainState& state = window_.state();
    // Asks no server, so the box opens without a logon too.
    ui::MsgBox(QStringLiteral("Custom Index: ") + state.mstrCustomIndexID +
                   QStringLiteral("\r\nDescription: ") + state.mstrCustomIndexDesc,
               ui::vbOKOnly | ui::vbInformation, QStringLiteral("Custom Index"), &window_);
}

} // namespace desk
