#pragma once
// A security index as the owner's list shows it: which index of which report profile it
// restricts for that owner.
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

class CQuivSecurityIndexInfo {
public:
    CQuivSecurityIndexInfo() = default;
    CQuivSecurityIndexInfo(std::string_view owner, std::string_view reportName,
                           std::int32_t indexNumber, std::string_view indexName)
        : owner_(owner), reportName_(reportName), indexNumber_(indexNumber), indexName_(indexName)
    {
    }

    std::string Owner() const { return owner_; }
    // The text setters remove trailing white space.
    void Owner(std::string_view v);
    std::string ReportName() const { return reportName_; }
    void ReportName(std::string_view v);
    std::int32_t IndexNumber() const { return indexNumber_; }
    void IndexNumber(std::int32_t v) { indexNumber_ = v; }
    std::string IndexName() const { return indexName_; }

private:
    std::string owner_;
    std::string reportName_;
    // No index yet.
    std::int32_t indexNumber_ = -1;
    std::string indexName_;
};

} // namespace qvlink
