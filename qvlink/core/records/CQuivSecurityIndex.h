#pragma once
// A security index: for one owner, the criteria that restrict what the owner sees of one
// index of a report profile. Its identity is that of the owner's list entry. The criteria
// live on the server: they are read whole on first use, changed here and sent back whole
// by Update. The list is either absent (never read, or the last read failed) or whole, so
// Update never sends criteria that a failed read left out.
#include "qvlink/core/records/CQuivSecurityIndexCriteria.h"
#include "qvlink/core/records/CQuivSecurityIndexInfo.h"
#include "qvlink/core/records/SessionBinding.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qvlink {

class CQuivSecurityIndex : public CQuivSecurityIndexInfo, public SessionBinding {
public:
    CQuivSecurityIndex() = default;
    // The texts are trimmed.
    CQuivSecurityIndex(std::string_view owner, std::string_view reportName,
                       std::int32_t indexNumber, std::string_view indexName);

    bool GetFirstCalled() const { return firstCalled_; }
    // Whether the criteria are held: false before a read and after one that failed.
    bool CriteriaRead() const { return criteria_.has_value(); }
    // Reads the criteria when absent; the first, or null when not initialized, the read
    // fails or there are none. The criterion stays valid until the list changes.
    const CQuivSecurityIndexCriteria* GetFirstCriteria();
    // Null before a successful first call and at the end.
    const CQuivSecurityIndexCriteria* GetNextCriteria();
    // Reads the criteria when absent. 0 when the read fails: nothing is added, so a later
    // Update cannot replace the server's criteria with this one. Otherwise appends the
    // criterion, keeps the list in ascending order (criteria of equal order in the order
    // they came) and returns 1.
    int AddCriteria(std::int32_t indexField, std::int32_t compareOp, const char* securityField,
                    std::int32_t booleanOp, std::int32_t order);
    // Removes the first criterion with that order number: 1, or 0 when there is none or
    // the criteria cannot be read.
    int RemoveCriteria(std::int32_t order);
    // Leaves an empty list that counts as read, so nothing is fetched for a new index.
    int RemoveAll();
    // Reads the criteria when absent (0 when that fails) and sends owner, profile, index
    // number and every criterion: the server's answer.
    int Update();
    // Reads the criteria when absent; false when they stay absent. Nothing is asked for
    // without an owner, a profile and an index number.
    [[nodiscard]] bool Load();

private:
    std::optional<std::vector<CQuivSecurityIndexCriteria>> criteria_;
    std::size_t cursor_ = 0;
    bool firstCalled_ = false;
};

} // namespace qvlink
