/*
 * Fetches one report version from the client and copies its properties into a record. The result
 * keeps apart a call that failed, an answer without a catalogue object, and a full record.
 */
#include "desk/common/VersionRecord.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "platform/com/Variant.h"

namespace desk {

VersionRecordFetch fetchVersionRecord(qvlink::IClient* client, const QString& profile,
                                      std::int32_t version)
{
    VersionRecordFetch fetch;
    if (!client) return fetch;
    com::Variant out;
    std::int32_t istat = -1;
    if (win::FAILED(client->GetReportVersion(toBstr(profile).get(), version, &out, &istat)))
        return fetch;
    // Set before the object is looked for, so a caller can read `istat` even when no record came
    // with it.
    fetch.answered = true;
    fetch.istat = istat;
    const auto catalog = objectOf<qvlink::IReportCatalog>(out);
    if (!catalog) return fetch;
    VersionRecord record;
    const auto text = [&](com::HRESULT (qvlink::IReportCatalog::*get)(com::BSTR*)) {
        com::Bstr value;
        (void)(catalog.get()->*get)(value.out());
        return fromBstr(value);
    };
    (void)catalog->get_Version(&record.Version);
    record.FileSize = versionSizeOf(*catalog);
    record.ReportName = text(&qvlink::IReportCatalog::get_ReportName);
    record.ArchiveLabel = text(&qvlink::IReportCatalog::get_ArchiveLabel);
    record.CatalogDate = text(&qvlink::IReportCatalog::get_CatalogDate);
    record.CatalogTime = text(&qvlink::IReportCatalog::get_CatalogTime);
    record.ReportDate = text(&qvlink::IReportCatalog::get_ReportDate);
    record.ReportTime = text(&qvlink::IReportCatalog::get_ReportTime);
    fetch.record = std::move(record);
    return fetch;
}

} // namespace desk
