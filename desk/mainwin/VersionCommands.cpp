/*
 * Carries out the Version menu's commands on the rows selected in the main window's list. Connect
 * gives each menu item its handler. Open, Print and Delete take the numbers and catalogue stamps
 * from the selected rows and have them looked up on the server before acting by number: Open at
 * once, Delete after its question, while Print hands the lookup on to run later. The selection,
 * server and report name are read from the window afresh for each command.
 */
#include "desk/mainwin/VersionCommands.h"

#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/VersionCheck.h"
#include "desk/mainwin/VersionRows.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/MainDeletes.h"
#include "desk/server/ReportOpeners.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Settings.h"

namespace desk {

namespace {

const QString kOpen = QStringLiteral("Open");

} // namespace

// The handlers hold a bare pointer to this object, so it must live as long as the menu items can
// be clicked.
void VersionCommands::Connect()
{
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuVersionOpen")).onClick = [this] { Open(); };
    menus.item(QStringLiteral("mnuVersionOpenWithFilter")).onClick = [this] { Open(true); };
    menus.item(QStringLiteral("mnuVersionSetOpenDefault")).onClick = [this] { SetOpenDefault(); };
    menus.item(QStringLiteral("mnuVersionDelete")).onClick = [this] { Delete(); };
    menus.item(QStringLiteral("mnuVersionPrint")).onClick = [this] { Print(); };
}

QString VersionCommands::OpenDefaultOf(const QString& stored)
{
    // "Empty" is the marker of a setting that is not there.
    const bool open = kinds::same(stored, QStringLiteral("Empty")) || kinds::same(stored, kOpen);
    // Any other stored text ends up as OpenFilter, so the result is one of just two values.
    return open ? kOpen : QStringLiteral("OpenFilter");
}

QString VersionCommands::OpenDefaultCaption(const QString& value)
{
    // The caption names what a click would change to, not what is set now.
    return kinds::same(value, kOpen) ? QStringLiteral("Set 'Open with Filter' as default")
                                     : QStringLiteral("Set 'Open' as default");
}

std::vector<ui::ListItem*> VersionCommands::selectedRows() const
{
    std::vector<ui::ListItem*> rows;
    const ui::ListView& list = window_.List();
    // Positions in the list count from 1, so the last one is count() itself. The pointers
    // collected here go stale once the list is read again or their row is removed.
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i)->selected()) rows.push_back(list.item(i));
    return rows;
}

bool VersionCommands::selectedStillListed(const UnansweredBox& unanswered)
{
    std::vector<versions::ListedVersion> listed;
    // A selected row that holds no version is left out. With nothing to look up,
    // versionsStillListed returns true without asking the server.
    for (const ui::ListItem* row : selectedRows())
        if (auto version = versions::listedVersionOf(*row)) listed.push_back(std::move(*version));
    return versionsStillListed(window_, listed, unanswered);
}

void VersionCommands::Open(bool openIndex)
{
    const MainState& state = window_.state();
    // On false the list may have been read again, so the command ends there. On true the rows are
    // collected afresh below rather than carried over from the lookup.
    if (!selectedStillListed([](std::int32_t) {
            return ui::MessageBoxRequest{QStringLiteral("Error opening Report"), ui::vbOKOnly, {}};
        }))
        return;
    // The rows are taken before the first window opens: each window is on its own.
    for (const ui::ListItem* row : selectedRows()) {
        const auto values = versions::versionValuesOf(*row);
        if (!values) continue;
        window_.OpenReport({.server = state.mCurrentServer,
                            .reportName = state.mstrReportName,
                            .version = values->number,
                            .openIndex = openIndex,
                            .versionSize = values->size});
    }
}

void VersionCommands::Print()
{
    const MainState& state = window_.state();
    PrintVersionsRequest request{
        .owner = &window_, .server = state.mCurrentServer, .reportName = state.mstrReportName};
    // The stamps go in a list of their own: the print request takes number and texts, the later
    // lookup needs number and catalogue stamp.
    std::vector<versions::ListedVersion> listed;
    for (const ui::ListItem* row : selectedRows()) {
        if (const auto values = versions::versionValuesOf(*row))
            request.rows.push_back({values->number, row->subItem(versions::kVersionColumn),
                                    row->subItem(versions::kSizeColumn)});
        if (auto version = versions::listedVersionOf(*row)) listed.push_back(std::move(*version));
    }
    // The versions are looked up once the print options are chosen, right before they are
    // opened by their numbers.
    request.stillListed = [this, listed = std::move(listed)] {
        // The closure owns its list of versions, so it does not depend on the rows still being
        // there when it is called. It does use this object and its window.
        return versionsStillListed(window_, listed, [](std::int32_t) {
            return ui::MessageBoxRequest{QStringLiteral("Error opening Report"), ui::vbOKOnly, {}};
        });
    };
    printVersions()(request);
}

void VersionCommands::SetOpenDefault()
{
    // A reference into the window's state, so the assignment below changes the default in force.
    // From Open the value turns to OpenFilter and the caption to "Set 'Open' as default", and the
    // same value is then saved.
    QString& value = window_.state().mstrVersionOpenDefault;
    value = kinds::same(value, kOpen) ? QStringLiteral("OpenFilter") : kOpen;
    window_.menus()
        .item(QStringLiteral("mnuVersionSetOpenDefault"))
        .setCaption(OpenDefaultCaption(value));
    ui::SaveSetting(QStringLiteral("Settings"), QStringLiteral("VersionOpenDefault"), value);
}

void VersionCommands::Delete()
{
    MainState& state = window_.state();
    ui::ListView& list = window_.List();
    const QString report = state.mstrReportName;
    if (!confirmDelete(&window_, QStringLiteral("Are you sure you want to delete ") +
                                     QString::number(selectedRows().size()) +
                                     QStringLiteral(" item(s) in ") + report + u'?'))
        return;
    // Nothing is deleted unless every chosen number still holds the version its row shows.
    if (!selectedStillListed([](std::int32_t number) {
            return ui::MessageBoxRequest{QStringLiteral("Unable to delete report version ") +
                                             QString::number(number),
                                         ui::vbOKOnly, QString()};
        }))
        return;
    // A removed row moves the next one into its position, which is looked at next.
    for (int position = 1; position <= list.count(); ++position) {
        ui::ListItem* row = list.item(position);
        if (!row->selected()) continue;
        const auto values = versions::versionValuesOf(*row);
        if (!values) continue;
        const RequestAnswer answer =
            requestStatus(state.mCurrentServer.get(), versionDeleteRequest(report, values->number));
        // Status 0 goes straight to the removal of the row. Otherwise the server is asked whether
        // the version is still stored: if it is missing the row goes too, and in the other cases
        // the row stays and a box reports the failure.
        if (answer.status != 0) {
            if (answer.unanswered)
                if (const auto version = versions::listedVersionOf(*row))
                    noteVersionUnanswered(window_, report, *version);
            // A version another user deleted meanwhile is gone as the user wanted, but not
            // by this delete: the row goes and the box says what happened. One the server
            // could not be asked about stays.
            const Listing listing =
                versionStored(state.mCurrentServer.get(), report, values->number);
            const QString what = QString::number(values->number) + QStringLiteral(" of ") + report;
            if (listing != Listing::Missing) {
                const QString failure = QStringLiteral("Unable to delete report version ") +
                                        QString::number(values->number);
                QString reported =
                    listing == Listing::Unknown
                        ? withUnaskedObject(failure, QStringLiteral("version ") + what)
                        : failure;
                // Over a lost connection nothing more is sent: the rest are named here.
                QList<std::int32_t> rest;
                // With positions 2, 4 and 5 selected and the connection lost at 2, rest holds the
                // version numbers of the rows at 4 and 5.
                if (answer.connectionGone)
                    for (int later = position + 1; later <= list.count(); ++later)
                        if (list.item(later)->selected())
                            if (const auto v = versions::versionValuesOf(*list.item(later)))
                                rest << v->number;
                ui::MsgBox(commandFailureText(reported, answer, state.mCurrentServer.get(), rest),
                           ui::vbOKOnly, QString(), &window_);
                if (answer.connectionGone) break;
                continue;
            }
            // Gone after a delete whose answer never came: most likely this delete's doing.
            if (!answer.unanswered)
                ui::MsgBox(deletedElsewhereText(QStringLiteral("Version ") + what),
                           ui::vbOKOnly | ui::vbInformation, QString(), &window_);
        }
        // The row is not to be used past this call. If position 3 was removed, the old 4 now
        // stands at 3, and stepping back lets the loop's increment land on 3 again.
        removeVersionRow(window_, *row);
        --position;
    }
    // Reached after a broken-off loop as well, since rows may have gone before the break.
    window_.SetFileMenu();
}

} // namespace desk
