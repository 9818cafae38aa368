#pragma once
// Payloads and replies of the security field requests on the logon connection: the
// fields themselves and the values each owner (a user or a page access group) holds.
// Fixed payloads refuse a name or key that does not fit its slot; variable payloads refuse
// a text holding a NUL byte. Either way nothing is sent.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

namespace securityop {

inline constexpr std::uint8_t kUpdateSecurityField = 138;
inline constexpr std::uint8_t kDeleteSecurityField = 139;
inline constexpr std::uint8_t kUpdateSecurityFieldValue = 140;
inline constexpr std::uint8_t kDeleteSecurityFieldValue = 141;
inline constexpr std::uint8_t kSecurityFields = 142;
inline constexpr std::uint8_t kSecurityFieldValues = 143;

// The most entries one request of a list walk asks for.
inline constexpr std::int32_t kFieldPage = 699;
inline constexpr std::int32_t kFieldValuePage = 999;

// The slots of the replies' parallel arrays.
inline constexpr std::size_t kFieldSlots = 700;
inline constexpr std::size_t kFieldValueSlots = 1000;

using Payload = std::optional<std::string>;

// Start field name (31), direction, count.
Payload fieldList(std::string_view startName, std::int32_t direction, std::int32_t count);
// Name and description, each NUL-terminated.
Payload fieldUpdate(std::string_view name, std::string_view description);
Payload fieldName(std::string_view name);
// Owner (9), field name (31), start value (31), direction, count.
Payload fieldValueList(std::string_view owner, std::string_view fieldName,
                       std::string_view startValue, std::int32_t direction, std::int32_t count);
// Owner, field name, old value and new value, each NUL-terminated.
Payload fieldValueUpdate(std::string_view owner, std::string_view fieldName,
                         std::string_view oldValue, std::string_view newValue);
// Owner (9), field name (31), value (31).
Payload fieldValueKey(std::string_view owner, std::string_view fieldName, std::string_view value);

// Entry i of a two-array reply: slot i of the first array and of the second.
struct TextPair {
    std::string first;
    std::string second;
};
// A security field list reply (names and descriptions, 31 bytes each, 700 slots) and a
// field value list reply (field names and values, 31 bytes each, 1000 slots). Nothing
// when the count exceeds the slots or the count asked, or the slots it names were not
// received whole.
std::optional<std::vector<TextPair>> readFieldArrays(std::string_view reply, std::int32_t asked);
std::optional<std::vector<TextPair>> readFieldValueArrays(std::string_view reply,
                                                          std::int32_t asked);

} // namespace securityop

} // namespace qvlink
