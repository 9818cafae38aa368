#pragma once
// Payloads of the catalogue requests on the logon connection: lists of report groups,
// profiles, versions, master indexes, users, import profiles, archive groups and
// departments, master index data and matches, custom index information and matches,
// single definitions, and the file requests. Each builder lays out its fixed slots and
// returns nothing when an argument does not fit, so that nothing is sent.
#include "qvlink/core/records/CSearchFieldCriteria.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

namespace catalogue {

// Opcodes.
inline constexpr std::uint8_t kReportGroups = 70;     // 'F'
inline constexpr std::uint8_t kReportProfiles = 71;   // 'G'
inline constexpr std::uint8_t kReportVersions = 72;   // 'H'
inline constexpr std::uint8_t kMasterIndexes = 73;    // 'I'
inline constexpr std::uint8_t kMasterIndexDef = 74;   // 'J'
inline constexpr std::uint8_t kMasterMatches = 76;    // 'L'
inline constexpr std::uint8_t kIndexDefinitions = 77; // 'M'
inline constexpr std::uint8_t kUserIds = 78;          // 'N'
inline constexpr std::uint8_t kImportProfiles = 92;   // '\'
inline constexpr std::uint8_t kDownloadFile = 106;    // 'j'
inline constexpr std::uint8_t kMasterIndexData = 107; // 'k'
inline constexpr std::uint8_t kFileExists = 110;      // 'n'
inline constexpr std::uint8_t kFileInformation = 111; // 'o'
inline constexpr std::uint8_t kImportFileNames = 115; // 's'
inline constexpr std::uint8_t kGroupsOfProfile = 119; // 'w'
inline constexpr std::uint8_t kUserIdNames = 122;     // 'z'
inline constexpr std::uint8_t kArchiveGroups = 123;   // '{'
inline constexpr std::uint8_t kDepartments = 124;     // '|'
inline constexpr std::uint8_t kFirstMasterIndexData = 126;
inline constexpr std::uint8_t kNextMasterIndexData = 127;
inline constexpr std::uint8_t kLastMasterIndexData = 128;
inline constexpr std::uint8_t kPrevMasterIndexData = 129;
inline constexpr std::uint8_t kReportDefinition = 152;
inline constexpr std::uint8_t kExportTemplate = 155;
inline constexpr std::uint8_t kCustomMatches = 161;
inline constexpr std::uint8_t kCustomIndexOfReport = 162;
inline constexpr std::uint8_t kCustomIndexOfUser = 163;
inline constexpr std::uint8_t kCustomIndexScript = 164;
inline constexpr std::uint8_t kProfilesForUser = 179;
inline constexpr std::uint8_t kCustomMatches2 = 186;
inline constexpr std::uint8_t kCustomMatches3 = 187;

// Page sizes: the most entries each request of a list walk asks for.
inline constexpr std::int32_t kNamePage = 999;
inline constexpr std::int32_t kVersionPage = 99;
inline constexpr std::int32_t kShortPage = 19;

// The file type of the form overlay in the file requests.
inline constexpr std::int32_t kOverlayFileType = 106;
// The criteria slots of the master index data requests.
inline constexpr std::size_t kMasterIndexDataCriteria = 20;
// The most keys a master index data request may ask for.
inline constexpr std::int32_t kMasterIndexDataMaxCount = 1000;

using Payload = std::optional<std::string>;

Payload reportGroups(std::string_view startGroup, std::int32_t direction, std::int32_t count,
                     std::string_view userId);
Payload reportProfiles(std::string_view group, std::string_view startProfile,
                       std::int32_t direction, std::int32_t count);
Payload profilesForUser(std::string_view userId, std::string_view group,
                        std::string_view startProfile, std::int32_t direction, std::int32_t count);
Payload reportVersions(std::string_view profile, std::uint32_t startVersion, std::int32_t direction,
                       std::int32_t count);
// Master indexes and import profiles share one layout: start name (9), direction, count.
Payload nameList(std::string_view startName, std::int32_t direction, std::int32_t count);
Payload masterIndexDef(std::string_view id, std::string_view startProfile,
                       std::int32_t startIndexNumber);
Payload masterMatches(std::string_view id, std::string_view key, std::string_view startProfile,
                      std::uint32_t startVersion, std::int32_t startIndexNumber,
                      std::int32_t direction, std::int32_t count);
// Index definitions (M) and the report definition (152): the profile name alone.
Payload profileName(std::string_view profile);
// User ids (N) and user ids with names (z).
Payload userList(std::string_view group, std::string_view startUser, std::int32_t count);
Payload groupsOfProfile(std::string_view startGroup, std::int32_t direction, std::int32_t count,
                        std::string_view profile);
Payload archiveGroups(std::string_view startName, std::int32_t direction, std::int32_t count);
Payload departments(std::string_view startName, std::int32_t direction, std::int32_t count);
Payload masterIndexData(std::string_view id, std::string_view startKey, std::int32_t direction,
                        std::int32_t count);
// Requests 126 to 129. Refused beyond 20 criteria or 1000 keys.
Payload masterIndexDataAt(std::string_view id, std::int32_t count,
                          const std::vector<CSearchFieldCriteria>& criteria);

struct CustomMatchQuery {
    std::string criteria;
    std::string fieldDefinitions;
    std::string orderBy;
    std::string startProfile;
    std::uint32_t startVersion = 0;
    std::uint32_t startPage = 0;
    std::uint32_t startLine = 0;
    std::int32_t direction = 1;
};
// 161 and 186 share the 540-byte layout; 187 has wider texts (2332 bytes).
Payload customMatches(std::uint8_t opcode, const CustomMatchQuery& q, std::int32_t count);

Payload customIndexInfo(std::string_view key);
Payload customIndexScript(std::int32_t id);
Payload importFileNames(std::string_view fileMask);
// File existence (n), file information (o) and file download (j).
Payload fileRequest(std::string_view fileName, std::int32_t fileType);
Payload exportTemplate(std::string_view profile, std::string_view templateName);

} // namespace catalogue

} // namespace qvlink
