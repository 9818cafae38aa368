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
#include "testserver/UserTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

// The image mapping of a report profile, held as the 254-byte record the client sent.
struct ImageMapping {
    std::string profile;
    std::string record;
    bool operator==(const ImageMapping&) const = default;
};

struct Catalogue {
    UserTable users;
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
    User* findUser(std::string_view id) { return users.find(id); }
    const User* findUser(std::string_view id) const { return users.find(id); }
    bool operator==(const Catalogue&) const = default;
};

} // namespace testserver
