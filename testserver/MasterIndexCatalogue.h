#pragma once
// Master indexes as the server holds them: the definition (fields and the report profile
// indexes assigned to it) and the keys it has collected, each key pointing at the report
// versions it was found in.
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

struct MasterIndexField {
    std::string name; // at most 30 characters
    int type = 2;
    int length = 1;
    int order = 1;
    bool operator==(const MasterIndexField&) const = default;
};

struct MasterIndexAssignment {
    std::string profile;
    int indexNumber = 1;
    int versionsToKeep = 0;
    bool operator==(const MasterIndexAssignment&) const = default;
};

// One occurrence of a key in a report version.
struct MasterIndexHit {
    std::string key; // at most 50 characters
    std::string profile;
    std::uint32_t version = 0;
    int indexNumber = 1;
    bool operator==(const MasterIndexHit&) const = default;
};

struct MasterIndex {
    std::string name; // at most 8 characters
    std::vector<MasterIndexField> fields;
    std::vector<MasterIndexAssignment> assigned;
    // Sorted by profile, version, index number.
    std::vector<MasterIndexHit> hits;
    // The distinct keys of the hits, sorted.
    std::vector<std::string> keys;
    bool operator==(const MasterIndex&) const = default;
};

} // namespace testserver
