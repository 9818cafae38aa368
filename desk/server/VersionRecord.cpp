/*
 * Fetches a version's catalogue record from the server and copies it into plain values. The fetch
 * is filled in stages, and each early return hands back what is known so far, so a caller can tell
 * no answer, an answer without a record and a whole record apart.
 */
#include "desk/server/VersionRecord.h"

#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "desk/server/clsServer.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

VersionRecordFetch fetchVersionRecord(qvlink::IClient* client, const QString& profile,
                                      std::int32_t version)
{
    VersionRecordFetch fetch;
    if (!client) return fetch;
    com::Variant out;
    const ServerResult got = serverCall(client, &qvlink::IClient::GetReportVersion,
                                        toBstr(profile).get(), version, &out);
    // Returning before answered is set keeps this -1 distinct from a -1 that the server gave.
    if (got.outcome() == ServerOutcome::NotReceived) return fetch;
    fetch.answered = true;
    fetch.istat = got.istat();
    const auto catalog = objectOf<qvlink::IReportCatalog>(out);
    // Status and answered are already set here, so an answer without a catalogue object still
    // reports its status.
    if (!catalog) return fetch;
    // A value that could not be read is no value of the version: the record is then not
    // handed on, as one that did not come back.
    WholeRead read;
    VersionRecord record;
    record.Version = read.value(*catalog, &qvlink::IReportCatalog::get_Version);
    record.FileSize =
        static_cast<VersionSize>(read.value(*catalog, &qvlink::IReportCatalog::get_FileSize));
    record.ReportName = read.text(*catalog, &qvlink::IReportCatalog::get_ReportName);
    record.ArchiveLabel = read.text(*catalog, &qvlink::IReportCatalog::get_ArchiveLabel);
    record.CatalogDate = read.text(*catalog, &qvlink::IReportCatalog::get_CatalogDate);
    record.CatalogTime = read.text(*catalog, &qvlink::IReportCatalog::get_CatalogTime);
    record.ReportDate = read.text(*catalog, &qvlink::IReportCatalog::get_ReportDate);
    record.ReportTime = read.text(*catalog, &qvlink::IReportCatalog::get_ReportTime);
    // One check after the last read covers all eight values, so a new field must be read above it.
    if (read.failed()) return fetch;
    fetch.record = std::move(record);
    return fetch;
}

VersionRecordFetch fetchVersionRecord(const clsServer* logon, const QString& profile,
                                      std::int32_t version)
{
    // A null logon becomes a null client, which yields the untouched default fetch.
    return fetchVersionRecord(logon ? logon->ServerConnection() : nullptr, profile, version);
}

} // namespace desk
