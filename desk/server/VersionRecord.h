#pragma once
// A report version's catalogue record as the server gives it (IClient::GetReportVersion),
// read into plain values for the windows that show it or hand it on.
#include "desk/common/VersionSize.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace qvlink {
struct IClient;
} // namespace qvlink

namespace desk {

class clsServer;

struct VersionRecord {
    std::int32_t Version = 0;
    QString ReportName;
    QString ArchiveLabel;
    QString CatalogDate;
    QString CatalogTime;
    QString ReportDate;
    QString ReportTime;
    VersionSize FileSize = 0;
};

struct VersionRecordFetch {
    // The request's status; -1 too when the call failed as a call or no client was given.
    std::int32_t istat = -1;
    // The call returned: its -1 means no such version, not a request that failed.
    bool answered = false;
    // The record, when a record object came back and could be read whole.
    std::optional<VersionRecord> record;
};

[[nodiscard]] VersionRecordFetch fetchVersionRecord(qvlink::IClient* client, const QString& profile,
                                                    std::int32_t version);
// Over the logon's connection, for a window that holds the logon alone.
[[nodiscard]] VersionRecordFetch fetchVersionRecord(const clsServer* logon, const QString& profile,
                                                    std::int32_t version);

} // namespace desk
