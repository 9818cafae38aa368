#pragma once
// What the server holds, loaded from a JSON catalogue file. Each kind of data is one
// member here and one section of the file, read by the loader its family registers
// (CatalogueSections.h).
#include "testserver/CustomIndexCatalogue.h"
#include "testserver/ImportCatalogue.h"
#include "testserver/MasterIndexCatalogue.h"
#include "testserver/ReportCatalogue.h"
#include "testserver/ReportContent.h"
#include "testserver/SecurityCatalogue.h"
#include "testserver/ServerFiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

struct User {
    std::string id;       // at most 8 characters, as the wire carries it
    std::string password; // at most 8 characters
    int authority = 3;    // 1 system administrator, 2 department administrator, 3 user
    std::string department;
    std::string name; // the user's name, at most 50 characters
    bool showLogon = false;
    bool expired = false;    // the password has expired
    bool mustChange = false; // the password must be changed at the next logon
    bool disabled = false;
    std::optional<std::string> activeFrom; // YYYYMMDD, inclusive
    std::optional<std::string> activeTo;
    // Kept as the administrator stored them; the logon reads none of them.
    std::string phone;    // at most 15 characters
    std::string comments; // at most 55
    std::int32_t passwordExpires = 0;
    std::int32_t passwordChangedTime = 0;
    std::int32_t allAccess = 0;
    std::int32_t expDateMarker = 0;
    std::int32_t startDate = 0;
    std::int32_t endDate = 0;
};

// The image mapping of a report profile, held as the 254-byte record the client sent.
struct ImageMapping {
    std::string profile;
    std::string record;
};

struct Catalogue {
    std::vector<User> users;
    // The report catalogue, each list sorted by its key (CatalogueLookup.h).
    std::vector<ReportGroup> reportGroups;
    std::vector<Profile> profiles;
    std::vector<MasterIndex> masterIndexes;
    std::vector<CustomIndex> customIndexes;
    std::vector<ImportProfile> importProfiles;
    std::vector<std::string> importFiles; // as the server lists them
    std::vector<std::string> archiveGroups;
    std::vector<std::string> departments;
    std::vector<ServerFile> files;
    // Page layouts, PDF passwords and page notes of versions; command rights on reports.
    ReportContent reportContent;
    std::vector<ImageMapping> imageMappings;
    std::vector<TemplateAssignment> templateAssignments;
    // The logon defaults record (24 bytes) as last saved; empty: never saved.
    std::string logonDefaults;
    // Security groups, supervisor groups and supervisor assignments.
    SecurityCatalogue security;

    // Exact match on the user id.
    User* findUser(std::string_view id);
    const User* findUser(std::string_view id) const;
};

} // namespace testserver
