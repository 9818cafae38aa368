#pragma once
// Payloads of the administration requests on the logon connection: user profiles, image
// mappings, import profiles and the logon defaults. Fixed slots refuse a name that does not fit, so
// that a long name never turns into a request for a different object.
#include "qvlink/core/records/CQuivImageMapping.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CQuivLgnDefaults.h"
#include "qvlink/core/records/CQuivUserProfile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

namespace administration {

inline constexpr std::uint8_t kRetrieveUserProfile = 79;    // 'O'
inline constexpr std::uint8_t kInsertUserProfile = 80;      // 'P'
inline constexpr std::uint8_t kDeleteUserProfile = 81;      // 'Q'
inline constexpr std::uint8_t kRetrieveImageMapping = 82;   // 'R'
inline constexpr std::uint8_t kInsertImageMapping = 83;     // 'S'
inline constexpr std::uint8_t kDeleteImageMapping = 84;     // 'T'
inline constexpr std::uint8_t kInsertReportGroup = 85;      // 'U'
inline constexpr std::uint8_t kDeleteReportGroup = 86;      // 'V'
inline constexpr std::uint8_t kDeleteReportDefinition = 89; // 'Y'
inline constexpr std::uint8_t kDeleteReportVersion = 90;    // 'Z'
inline constexpr std::uint8_t kRecycleReport = 13;
inline constexpr std::uint8_t kImportFile = 15;
inline constexpr std::uint8_t kRetrieveImportProfile = 93; // ']'
inline constexpr std::uint8_t kInsertImportProfile = 94;   // '^'
inline constexpr std::uint8_t kDeleteImportProfile = 95;   // '_'
inline constexpr std::uint8_t kRetrieveLogonDefaults = 116;
inline constexpr std::uint8_t kSaveLogonDefaults = 117;
inline constexpr std::uint8_t kUpdateReportGroupInfo = 118;         // 'v'
inline constexpr std::uint8_t kUpdateReportProfileGroupsInfo = 120; // 'x'
inline constexpr std::uint8_t kUpdateUserProfileGroupsInfo = 121;   // 'y'

inline constexpr std::size_t kUserProfilePayload = 8 + UserProfileRecord::Size;

using Payload = std::optional<std::string>;

// The user id alone (9).
Payload userId(std::string_view id);
// The report profile name alone (8).
Payload profile(std::string_view name);
// 0 insert flag; 4 password-changed flag; 8 the user profile record. Free texts and the
// password are cut to their fields; a user id, authority level or department that does not
// fit refuses the payload.
Payload userProfile(const CQuivUserProfile& profile, std::int32_t insert);
// The image mapping record; refused when its report profile name does not fit.
Payload imageMapping(const CQuivImageMapping& mapping);
// The import profile record; refused when its name, file name or report profile name does
// not fit.
Payload importProfile(const CQuivImportProfile& profile);
Payload logonDefaults(const CQuivLgnDefaults& defaults);
// 0 group name (9); 9 report profile name (8).
Payload groupAndProfile(std::string_view group, std::string_view profile);
// 0 profile (8); 8 version number.
Payload profileVersion(std::string_view profile, std::uint32_t version);
// 0 profile (8); 8 version number; 12 the new profile (8).
Payload recycle(std::string_view profile, std::uint32_t version, std::string_view newProfile);
// The header block of an import (279 bytes): 0 import profile (9); 9 file name (256);
// 265 report profile (8); 273 source data code; 274 carriage control code; 275 record
// length. The file name is the local path's base name, cut at "/" or "\\"; the codes are
// the first characters of their texts.
inline constexpr std::size_t kImportHeader = 279;
inline constexpr std::size_t kChunkSize = 512000;
Payload importHeader(std::string_view importProfile, std::string_view path,
                     std::string_view reportProfile, std::string_view sourceData,
                     std::string_view carriageControl, std::int32_t recordLength);
// One chunk: first and last flags, the total size on the first, the header block on the
// first and on the last, then the data.
std::string importChunk(std::string_view header, bool first, bool last, std::uint32_t total,
                        std::string_view data);
// The assignment lists: NUL-terminated texts one after another, 32-bit counts. A name
// longer than its field on the server refuses the payload.
Payload reportGroupInfo(std::string_view group, const std::vector<std::string>& profiles,
                        const std::vector<std::string>& users);
Payload profileGroups(std::string_view profile, const std::vector<std::string>& groups);
Payload userGroups(std::string_view userId, const std::vector<std::string>& groups);

} // namespace administration

} // namespace qvlink
