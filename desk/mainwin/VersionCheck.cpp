#include "desk/mainwin/VersionCheck.h"

#include "desk/common/DeletedElsewhere.h"
#include "desk/common/VersionRecord.h"
#include "desk/common/clsServer.h"
#include "desk/mainwin/VersionRows.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/ui/MessageBox.h"

namespace desk {

namespace versions {

ServerVersion lookUpListedVersion(const clsServer* server, const QString& report,
                                  const ListedVersion& version)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    if (!client) return ServerVersion::Unanswered;
    VersionRecordFetch fetch;
    try {
        fetch = fetchVersionRecord(client, report, version.number);
    } catch (const std::exception&) {
        return ServerVersion::Unanswered;
    }
    if (!fetch.answered) return ServerVersion::Unanswered;
    if (fetch.istat < 0 || !fetch.record) {
        // The lookup gives no version for a request the server refused as well as for a
        // number it does not hold: only the server's own list of versions tells them apart.
        return versionListing(*client, report, version.number) == Listing::Missing
                   ? ServerVersion::Gone
                   : ServerVersion::Unanswered;
    }
    const VersionStamp found{fetch.record->CatalogDate, fetch.record->CatalogTime};
    return found == version.stamp ? ServerVersion::Listed : ServerVersion::OutOfDate;
}

std::optional<ListedVersion> listedVersionOf(const ui::ListItem& row)
{
    const auto values = versionValuesOf(row);
    auto stamp = versionStampOf(row);
    if (!values || !stamp) return std::nullopt;
    return ListedVersion{values->number, std::move(*stamp)};
}

} // namespace versions

bool versionsStillListed(frmReportSelMain& window,
                         const std::vector<versions::ListedVersion>& listed,
                         const std::function<void(std::int32_t)>& unanswered)
{
    MainState& state = window.state();
    const QString report = state.mstrReportName;
    for (const versions::ListedVersion& version : listed) {
        switch (versions::lookUpListedVersion(state.mCurrentServer.get(), report, version)) {
        case versions::ServerVersion::Listed: continue;
        case versions::ServerVersion::Unanswered: unanswered(version.number); return false;
        case versions::ServerVersion::OutOfDate:
            ui::MsgBox(QStringLiteral("The list of versions of ") + report +
                           QStringLiteral(" is out of date: version ") +
                           QString::number(version.number) +
                           QStringLiteral(" is no longer the version it shows. The list will "
                                          "be read again."),
                       ui::vbOKOnly | ui::vbExclamation, QString(), &window);
            window.RefillList(state.mCurrentNode);
            return false;
        case versions::ServerVersion::Gone:
            ui::MsgBox(QStringLiteral("Version ") + QString::number(version.number) +
                           QStringLiteral(" of ") + report +
                           QStringLiteral(" no longer exists on the server: another user has "
                                          "deleted it."),
                       ui::vbOKOnly | ui::vbExclamation, QString(), &window);
            window.RefillList(state.mCurrentNode);
            return false;
        }
    }
    return true;
}

} // namespace desk
