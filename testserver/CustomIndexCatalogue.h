#pragma once
// Custom indexes: a search form the server hands out as a script, assigned to users or to
// report profiles, with the rows its searches find.
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

struct CustomMatch {
    std::string profile;
    std::uint32_t version = 0;
    std::uint32_t page = 1;
    std::uint32_t line = 1;
    std::string results; // the row as the script shows it, at most 1279 characters
    bool operator==(const CustomMatch&) const = default;
};

struct CustomIndex {
    std::int32_t id = 0;
    std::string description; // at most 127 characters
    std::string tableName;   // at most 127
    std::string fieldDefinitions;
    std::string orderBy;
    std::string script;
    std::vector<std::string> users;    // user ids it is assigned to
    std::vector<std::string> profiles; // report profiles it is assigned to
    // Sorted by profile, version, page, line.
    std::vector<CustomMatch> matches;
    bool operator==(const CustomIndex&) const = default;
};

} // namespace testserver
