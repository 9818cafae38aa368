/*
 * Gives the pop-up menu items for report profiles, versions and import profiles their commands. A
 * command takes the current server and the selected names from the window's MainState and hands
 * them to a dialog opener or to the window's definition functions. Commands on versions first make
 * sure that the versions are still listed, and stop if they are not. Re-archiving also sends its
 * requests from here, one per version. Commands that can add or move entries refresh the tree or
 * the list afterwards.
 */
#include "desk/mainwin/ProfileCommands.h"

#include "desk/common/ProfileOpeners.h"
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/VersionCheck.h"
#include "desk/mainwin/VersionRows.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/MainDeletes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"

namespace desk {

// Must run before PopupMenus::DisableItemsWithoutCommand, which disables the items still without a
// command. The handlers capture this object by pointer, so it has to outlive every click on these
// items.
void ProfileCommands::Connect()
{
    ui::Menus& menus = window_.menus();
    const auto bind = [&menus](const char* name, std::function<void()> command) {
        menus.item(QString::fromLatin1(name)).onClick = std::move(command);
    };
    bind("mnuVersionReArchive", [this] { ReArchive(); });
    bind("mnuReportProfileCopy", [this] { Copy(); });
    bind("mnuReportSetRetrievalLimit", [this] { SetRetrievalLimit(); });
    bind("mnuAllReportsSetRetrievalLimit", [this] { SetDefaultRetrievalLimit(); });
    bind("mnuImportProfileNew", [this] { ImportProfileNew(); });
    bind("mnuImportProfileEdit", [this] { ImportProfileEdit(); });
    bind("mnuImportProfileProperties", [this] { ImportProfileProperties(); });
    bind("mnuServerImportFile", [this] { ServerImportFile(); });
    bind("mnuReportProfileNew", [this] { NewReportProfile(); });
    bind("mnuReportProfileEdit", [this] { Edit(); });
    bind("mnuReportProperties", [this] { ReportProperties(); });
    bind("mnuVersionNewProfile", [this] { VersionNewProfile(); });
    bind("mnuVersionEditProfile", [this] { VersionEditProfile(); });
    bind("mnuVersionProperties", [this] { VersionProperties(); });
}

void ProfileCommands::NewReportProfile()
{
    const MainState& state = window_.state();
    // A copy of the shared pointer, so the refresh below goes to the server the definition window
    // was opened for. The empty name and -1 stand where VersionNewProfile passes a report and a
    // version number.
    const auto server = state.mCurrentServer;
    // The definition window is modeless: the tree is refreshed before anything is saved.
    window_.DefineNewReportProfile(server, QString(), -1);
    window_.treeRefresh().RefreshExpandedAllReportsNode(server.get());
    window_.RefillSelectedNode();
}

// Passes the profile both as the source and as the target to edit, with -1 for no version;
// VersionEditProfile passes a version and a separately picked target instead.
void ProfileCommands::Edit()
{
    const MainState& state = window_.state();
    window_.EditReportProfileDefinition(state.mCurrentServer, state.mstrRptProfileName, -1,
                                        state.mstrRptProfileName);
}

// MainState holds two profile names: this command and the version commands read mstrReportName,
// while Edit and Copy read mstrRptProfileName. They are separate fields and not interchangeable
// here.
void ProfileCommands::ReportProperties()
{
    const MainState& state = window_.state();
    reportProfilePropertiesDialog()(&window_, state.mCurrentServer, state.mstrReportName);
}

// Runs the check for several versions with a single entry. The stamp goes along with the number
// because a number can come to stand for another version after a re-archive. The message is the
// same whatever number is reported, so the callback ignores its argument.
bool ProfileCommands::currentVersionStillListed(const QString& failure, std::int32_t style,
                                                const QString& title)
{
    const MainState& state = window_.state();
    return versionsStillListed(window_, {{state.mlVersion, state.mVersionStamp}},
                               [&](std::int32_t) {
                                   return ui::MessageBoxRequest{failure, style, title};
                               });
}

bool ProfileCommands::currentVersionStillOpens()
{
    return currentVersionStillListed(QStringLiteral("Error opening Report"), ui::vbOKOnly);
}

void ProfileCommands::VersionNewProfile()
{
    if (!currentVersionStillOpens()) return;
    const MainState& state = window_.state();
    window_.DefineNewReportProfile(state.mCurrentServer, state.mstrReportName, state.mlVersion);
}

void ProfileCommands::VersionEditProfile()
{
    const MainState& state = window_.state();
    // Copied before the selection dialog opens, because state refers to the window's live state:
    // the definition window gets the report and version the command began with.
    const auto server = state.mCurrentServer;
    const QString report = state.mstrReportName;
    const std::int32_t version = state.mlVersion;
    const QString target = selectReportProfileDialog()(&window_, server, report);
    if (target.isEmpty()) return;
    // Checked after the dialog rather than before it, since the version may be deleted elsewhere
    // while the user is choosing.
    if (!currentVersionStillOpens()) return;
    window_.EditReportProfileDefinition(server, report, version, target);
}

void ProfileCommands::VersionProperties()
{
    if (!currentVersionStillListed(QStringLiteral("GetReportVersion Failure"),
                                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("Fatal Error")))
        return;
    const MainState& state = window_.state();
    versionPropertiesDialog()(
        {&window_, state.mCurrentServer, state.mstrReportName,
         state.ProfileDescription(state.mCurrentServer.get(), state.mstrReportName),
         state.mlVersion});
}

// Serves both the check before sending and the box for a failed request. With no target chosen the
// last line reads "Target Report Profile: None", as the dialog's entry is passed on unchanged.
QString ProfileCommands::ReArchiveFailureText(const QString& source, std::int32_t version,
                                              const QString& target)
{
    return QStringLiteral("Source Report Profile: ") + source + QStringLiteral("\r\nVersion: ") +
           QString::number(version) + QStringLiteral("\r\nTarget Report Profile: ") + target;
}

// Asks for a target, checks all selected versions, then sends them one at a time. A dialog without
// a result ends the command with nothing sent.
void ProfileCommands::ReArchive()
{
    const MainState& state = window_.state();
    const auto server = state.mCurrentServer;
    const QString source = state.mstrReportName;
    const auto target = reArchiveDialog()(&window_, server, source, window_.SelectedItemCount());
    if (!target) return;
    // Only the dialog's own entry means no target: a profile named NONE is one.
    const bool none = *target == QLatin1String("None");
    const ui::ListView& list = window_.List();
    // The two vectors run in parallel: chosen[at] was read from rows[at], so they must be filled
    // together. A selected row that yields no version enters neither. The row pointers are used
    // until the loop below ends, so the list must not be refilled before that.
    std::vector<versions::ListedVersion> chosen;
    std::vector<ui::ListItem*> rows;
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i)->selected())
            if (auto version = versions::listedVersionOf(*list.item(i))) {
                chosen.push_back(std::move(*version));
                rows.push_back(list.item(i));
            }
    // The whole selection is checked before the first request, so a failed check leaves nothing
    // half done.
    if (!versionsStillListed(window_, chosen, [&](std::int32_t number) {
            return ui::MessageBoxRequest{ReArchiveFailureText(source, number, *target),
                                         ui::vbOKOnly | ui::vbExclamation,
                                         QStringLiteral("Re-Archive Request Failed")};
        }))
        return;
    for (std::size_t at = 0; at < chosen.size(); ++at) {
        const versions::ListedVersion& version = chosen[at];
        const RequestAnswer answer = requestStatus(
            server.get(), reArchiveRequest(source, version.number,
                                           none ? std::nullopt : std::optional<QString>(*target)));
        // Status 0 is success. The row goes at once, so an early end of the loop still leaves the
        // versions already moved out of the list.
        if (answer.status == 0) {
            removeVersionRow(window_, *rows[at]);
            continue;
        }
        // Without an answer it stays open whether the server carried out the request, so the
        // version is noted separately from a plain refusal.
        if (answer.unanswered) noteVersionUnanswered(window_, source, version);
        QString reported = ReArchiveFailureText(source, version.number, *target);
        // A target another user deleted while the dialog was open refuses every version: the
        // box says so, and the versions after it are not sent to be refused one by one. A
        // list that cannot be read says nothing of it.
        const bool targetGone =
            !answer.connectionGone && !none &&
            objectStored(server.get(), {NamedObject::ReportProfile, *target}) == Listing::Missing;
        // The server is asked about the target only over a live connection and for a real profile,
        // so "None" never counts as gone. The extra sentence needs a later version: with three
        // chosen and the last one failing, at + 1 is 3 and it is left out.
        if (targetGone) {
            reported = withGoneObject(reported, QStringLiteral("The report profile ") + *target);
            if (at + 1 < chosen.size())
                reported += QStringLiteral("\r\n\r\nThe versions after it were not sent.");
        }
        // Over a lost connection nothing more is sent: the rest are named here.
        QList<std::int32_t> rest;
        // With versions 4, 7 and 9 chosen and the connection lost on 4, rest holds 7 and 9. For
        // other failures it stays empty.
        if (answer.connectionGone)
            for (std::size_t later = at + 1; later < chosen.size(); ++later)
                rest << chosen[later].number;
        ui::MsgBox(commandFailureText(reported, answer, server.get(), rest),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Re-Archive Request Failed"),
                   &window_);
        // Any other failure concerns this version alone, and the loop goes on to the next once the
        // box is closed.
        if (targetGone || answer.connectionGone) break;
    }
    // A moved version leaves the list, and one archived again in place comes back under a
    // new number, which may be one the list shows for another version: the list is read
    // again so that no row points at a number that now holds something else.
    window_.SetFileMenu();
    window_.RefillList(window_.state().mCurrentNode);
}

void ProfileCommands::Copy()
{
    const MainState& state = window_.state();
    ServerList loggedOn;
    // Null entries and servers without a logon are left out. The list is fixed before the dialog
    // opens, so the servers offered there are the same ones refreshed afterwards.
    for (const auto& server : state.mServers.entries())
        if (server && server->LoggedOn()) loggedOn.push_back(server);
    reportProfileCopyDialog()(&window_, state.mCurrentServer, loggedOn, state.mstrRptProfileName);
    // The copy may have gone to any of them, the current server included: the profile
    // lists they show take it in.
    for (const auto& server : loggedOn)
        window_.treeRefresh().RefreshFilledAllReportsNode(server.get());
    window_.RefillSelectedNode();
}

void ProfileCommands::SetRetrievalLimit()
{
    const MainState& state = window_.state();
    retrievalLimitDialog()(&window_, state.mCurrentServer, state.mstrReportName);
}

void ProfileCommands::SetDefaultRetrievalLimit()
{
    // "AllReports" takes the place of a report name and selects the server's default limit.
    retrievalLimitDialog()(&window_, window_.state().mCurrentServer, QStringLiteral("AllReports"));
}

// An empty name opens the dialog for a new profile. The list is refilled however the dialog ends,
// as its result is not read; ImportProfileEdit leaves the list as it is.
void ProfileCommands::ImportProfileNew()
{
    importProfileDialog()(&window_, window_.state().mCurrentServer, QString());
    window_.RefillList(window_.state().mCurrentNode);
}

void ProfileCommands::ImportProfileEdit()
{
    const MainState& state = window_.state();
    importProfileDialog()(&window_, state.mCurrentServer, state.mstrImportProfileName);
}

void ProfileCommands::ImportProfileProperties()
{
    const MainState& state = window_.state();
    importProfilePropertiesDialog()(&window_, state.mCurrentServer, state.mstrImportProfileName);
}

void ProfileCommands::ServerImportFile()
{
    serverImportDialog()(&window_, window_.state().mCurrentServer);
}

} // namespace desk
