#pragma once
// A security index: for one owner, the criteria that restrict what the owner sees of one
// index of a report profile. Its identity is that of the owner's list entry.
#include "qvlink/core/records/CQuivSecurityIndexInfo.h"
#include "qvlink/core/records/SessionBinding.h"

#include <cstdint>
#include <string_view>

namespace qvlink {

class CQuivSecurityIndex : public CQuivSecurityIndexInfo, public SessionBinding {
public:
    CQuivSecurityIndex() = default;
    // The texts are trimmed.
    CQuivSecurityIndex(std::string_view owner, std::string_view reportName,
                       std::int32_t indexNumber, std::string_view indexName);
};

} // namespace qvlink
