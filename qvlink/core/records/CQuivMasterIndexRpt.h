#pragma once
// One match of a master index search or a custom index search: the report version that
// matched, with where the hit stands.
#include "qvlink/core/records/CQuivVersion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

class CQuivMasterIndexRpt {
public:
    CQuivMasterIndexRpt() = default;
    // A master index match: page and line 0, no query results.
    CQuivMasterIndexRpt(std::string_view masterXId, std::int32_t indexNumber,
                        const REPORT_VERSION_STR& version);
    // A custom index match: no master index id, index number 0.
    CQuivMasterIndexRpt(const REPORT_VERSION_STR& version, std::int32_t pageNo, std::int32_t lineNo,
                        std::string_view queryResults);

    std::string MasterXID() const { return masterXId_; }
    std::int32_t IndexNumber() const { return indexNumber_; }
    std::int32_t PageNo() const { return pageNo_; }
    std::int32_t LineNo() const { return lineNo_; }
    std::string QueryResults() const { return queryResults_; }

    std::string Profile() const { return version_.Profile(); }
    std::uint32_t Version() const { return version_.Version(); }
    std::string DateOfCtlg() const { return version_.DateOfCtlg(); }
    std::string TimeOfCtlg() const { return version_.TimeOfCtlg(); }
    std::uint32_t FileSize() const { return version_.FileSize(); }
    std::string ReportDate() const { return version_.ReportDate(); }
    std::string ReportTime() const { return version_.ReportTime(); }

    // The same object, or the same id, index number, profile and version number.
    bool operator==(const CQuivMasterIndexRpt& other) const;
    // By master index id.
    bool operator<(const CQuivMasterIndexRpt& other) const { return masterXId_ < other.masterXId_; }

private:
    std::string masterXId_;
    std::int32_t indexNumber_ = 0;
    CQuivVersion version_;
    std::int32_t pageNo_ = 0;
    std::int32_t lineNo_ = 0;
    std::string queryResults_;
};

} // namespace qvlink
