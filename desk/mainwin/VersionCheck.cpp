#include "desk/mainwin/VersionCheck.h"

#include "desk/mainwin/VersionRows.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/FailureBox.h"
#include "desk/server/clsServer.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace desk {

namespace versions {

std::optional<ListedVersion> listedVersionOf(const ui::ListItem& row)
{
    const auto values = versionValuesOf(row);
    auto stamp = versionStampOf(row);
    if (!values || !stamp) return std::nullopt;
    return ListedVersion{values->number, std::move(*stamp)};
}

} // namespace versions

namespace {

bool sameVersion(const versions::ListedVersion& a, const versions::ListedVersion& b)
{
    return a.number == b.number && a.stamp == b.stamp;
}

// Takes back the note of a change whose answer never came on the version, if there is one:
// whether there was.
bool takeUnansweredNote(MainState& state, const QString& report,
                        const versions::ListedVersion& version)
{
    auto& noted = state.mVersionsUnanswered;
    const auto own = std::find_if(noted.begin(), noted.end(), [&](const auto& entry) {
        return entry.first == report && sameVersion(entry.second, version);
    });
    if (own == noted.end()) return false;
    noted.erase(own);
    return true;
}

// The box for a version found gone from its number: this window's own change whose answer
// never came, or else another user's.
QString goneText(MainState& state, const QString& report, const versions::ListedVersion& version)
{
    if (!takeUnansweredNote(state, report, version))
        return versions::deletedElsewhereText(report, version.number);
    // Deleted, moved to another profile or archived again under a new number: its number
    // is all that is known to be gone.
    return QStringLiteral("Version ") + QString::number(version.number) + QStringLiteral(" of ") +
           report +
           QStringLiteral(" is no longer listed under its number: the change to it whose answer "
                          "did not come was made.");
}

} // namespace

bool versionsStillListed(frmReportSelMain& window,
                         const std::vector<versions::ListedVersion>& listed,
                         const UnansweredBox& unanswered)
{
    MainState& state = window.state();
    const QString report = state.mstrReportName;
    for (const versions::ListedVersion& version : listed) {
        switch (versions::lookUpListedVersion(state.mCurrentServer.get(), report, version)) {
        case versions::ServerVersion::Listed:
            // Still under its number: the change whose answer never came was not made, and
            // the version going later is no longer its doing.
            (void)takeUnansweredNote(state, report, version);
            continue;
        case versions::ServerVersion::Unanswered: {
            const ui::MessageBoxRequest box = failureRequest(withConnectionState(
                failureSaying(unanswered(version.number)),
                state.mCurrentServer ? state.mCurrentServer->ServerConnection() : nullptr));
            ui::MsgBox(box.text, box.style, box.title, &window);
            return false;
        }
        case versions::ServerVersion::OutOfDate:
            ui::MsgBox(versions::outOfDateText(report, version.number) +
                           QStringLiteral(" The list will be read again."),
                       ui::vbOKOnly | ui::vbExclamation, QString(), &window);
            window.RefillList(state.mCurrentNode);
            return false;
        case versions::ServerVersion::Gone:
            ui::MsgBox(goneText(state, report, version), ui::vbOKOnly | ui::vbExclamation,
                       QString(), &window);
            window.RefillList(state.mCurrentNode);
            return false;
        }
    }
    return true;
}

void removeVersionRow(frmReportSelMain& window, ui::ListItem& row)
{
    MainState& state = window.state();
    if (state.mCurrentItem == &row) {
        state.mCurrentItem = nullptr;
        state.mstrClickSource = QStringLiteral("Node");
    }
    ui::ListView& list = window.List();
    list.remove(&row);
    list.viewport()->update();
    window.listPane().ShowItemCount();
}

void noteVersionUnanswered(frmReportSelMain& window, const QString& report,
                           const versions::ListedVersion& version)
{
    window.state().mVersionsUnanswered.emplace_back(report, version);
}

} // namespace desk
