#pragma once
// Payloads and replies of the security requests on the logon connection: security and
// supervisor groups with their members, and supervisor assignments. Fixed payloads refuse
// a text that does not fit its slot; variable payloads refuse a name longer than its field
// on the server, or a text holding a NUL byte, which would end it early and shift every
// later field; either way nothing is sent. A description is cut to its field.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

namespace securityop {

inline constexpr std::uint8_t kSecurityGroups = 130;
inline constexpr std::uint8_t kSupervisorGroups = 131;
inline constexpr std::uint8_t kSecurityGroupMembers = 132;
inline constexpr std::uint8_t kSupervisorGroupMembers = 133;
inline constexpr std::uint8_t kUpdateSecurityGroup = 134;
inline constexpr std::uint8_t kUpdateSupervisorGroup = 135;
inline constexpr std::uint8_t kDeleteSecurityGroup = 136;
inline constexpr std::uint8_t kDeleteSupervisorGroup = 137;
inline constexpr std::uint8_t kSupervisedUsers = 144;
inline constexpr std::uint8_t kAssignSupervisor = 145;
inline constexpr std::uint8_t kUnassignSupervisor = 146;

// The most entries one request of a list walk asks for.
inline constexpr std::int32_t kGroupPage = 999;
inline constexpr std::int32_t kMemberPage = 999;

// The slots of a group list reply: names (9) from 6, descriptions (31) from 9006.
inline constexpr std::size_t kGroupSlots = 1000;

using Payload = std::optional<std::string>;

// Security and supervisor group lists: start name (9), direction, count.
Payload groupList(std::string_view startName, std::int32_t direction, std::int32_t count);
// Group members and supervised users: group or supervisor (9), start user id (9),
// direction, count.
Payload memberList(std::string_view owner, std::string_view startUserId, std::int32_t direction,
                   std::int32_t count);
// Name (at most 8), description (cut to 30), the member count and the members (at most 8
// each), each text NUL-terminated.
Payload groupUpdate(std::string_view name, std::string_view description,
                    const std::vector<std::string>& members);
Payload groupName(std::string_view name);
// Supervisor (9), user id (9).
Payload supervisorPair(std::string_view supervisor, std::string_view userId);

struct GroupEntry {
    std::string name;
    std::string description;
};
// A group list reply: nothing when the count exceeds the slots or the count asked, or the
// slots it names were not received whole.
std::optional<std::vector<GroupEntry>> readGroupArrays(std::string_view reply, std::int32_t asked);

} // namespace securityop

} // namespace qvlink
