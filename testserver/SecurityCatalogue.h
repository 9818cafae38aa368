#pragma once
// The server's security data: security (page access) and supervisor (user access) groups
// with their members, and which users each supervisor supervises. Every list is kept
// sorted by its key, member ids included.
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

struct AccessGroup {
    std::string name;        // at most 8 characters
    std::string description; // at most 30 characters
    std::vector<std::string> members;
};

struct Supervision {
    std::string supervisor;
    std::vector<std::string> users;
};

struct SecurityCatalogue {
    std::vector<AccessGroup> securityGroups;
    std::vector<AccessGroup> supervisorGroups;
    std::vector<Supervision> supervisions;
};

// The entry of `name` in a list sorted by name, or null.
AccessGroup* findGroup(std::vector<AccessGroup>& groups, std::string_view name);
// Inserts `id` into a sorted list unless present; false when it was.
bool insertSorted(std::vector<std::string>& ids, const std::string& id);

} // namespace testserver
