#pragma once
// Payloads and replies of the security index requests on the logon connection: an
// owner's security indexes and the criteria of each.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

class CQuivSecurityIndexCriteria;

namespace securityop {

inline constexpr std::uint8_t kUpdateSecurityIndex = 147;
inline constexpr std::uint8_t kSecurityIndexes = 148;
inline constexpr std::uint8_t kDeleteSecurityIndex = 149;
inline constexpr std::uint8_t kSecurityIndexCriteria = 150;

inline constexpr std::int32_t kIndexPage = 999;
inline constexpr std::size_t kIndexSlots = 1000;
// The criteria one reply can carry; a longer list could be saved but never read back, so
// it is not sent.
inline constexpr std::size_t kCriteriaSlots = 100;

using Payload = std::optional<std::string>;

// Owner (9), start report profile (8), start index number, direction, count.
Payload indexList(std::string_view owner, std::string_view startProfile,
                  std::int32_t startIndexNumber, std::int32_t direction, std::int32_t count);
// Owner and profile NUL-terminated, the index number, the criteria count, then per
// criterion: index field, comparison operator, security field name (NUL-terminated),
// connector, order. Refused for more criteria than a reply can carry.
Payload indexUpdate(std::string_view owner, std::string_view profile, std::int32_t indexNumber,
                    const std::vector<CQuivSecurityIndexCriteria>& criteria);
// Owner (9), profile (8), the index number in one byte: refused when the number does not
// fit the byte, since its low byte would name another index.
Payload indexDelete(std::string_view owner, std::string_view profile, std::int32_t indexNumber);
// Owner (9), profile (8), the index number (32-bit).
Payload indexKey(std::string_view owner, std::string_view profile, std::int32_t indexNumber);

struct IndexEntry {
    std::string profile;
    std::int32_t indexNumber = 0;
    std::string indexName;
};
// An index list reply: profile names (8) from 6, index numbers from 8006, index names (31)
// from 12006, 1000 slots each.
std::optional<std::vector<IndexEntry>> readIndexArrays(std::string_view reply, std::int32_t asked);
// A criteria reply, in reply order; nothing for more criteria than its 100 slots.
std::optional<std::vector<CQuivSecurityIndexCriteria>> readCriteriaArrays(std::string_view reply);

} // namespace securityop

} // namespace qvlink
