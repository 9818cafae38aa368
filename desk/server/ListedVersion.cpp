#include "desk/server/ListedVersion.h"

#include "desk/server/DeletedElsewhere.h"
#include "desk/server/VersionRecord.h"
#include "desk/server/clsServer.h"

#include <exception>
#include "qvlink/automation/QvLinkLib.h"

namespace desk::versions {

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
    const QString found = stampText({fetch.record->CatalogDate, fetch.record->CatalogTime});
    const QString listed = stampText(version.stamp);
    if (found == listed) return ServerVersion::Listed;
    // A script's own form is no sign of another version: the row is taken as it stands, as
    // a row that shows no stamp.
    if (version.writtenByScript && stampForm(listed) != stampForm(found))
        return ServerVersion::Listed;
    return ServerVersion::OutOfDate;
}

QString outOfDateText(const QString& report, std::int32_t number)
{
    return QStringLiteral("The list of versions of ") + report +
           QStringLiteral(" is out of date: version ") + QString::number(number) +
           QStringLiteral(" is no longer the version it shows.");
}

QString deletedElsewhereText(const QString& report, std::int32_t number)
{
    return QStringLiteral("Version ") + QString::number(number) + QStringLiteral(" of ") + report +
           QStringLiteral(" no longer exists on the server: another user has deleted it.");
}

} // namespace desk::versions
