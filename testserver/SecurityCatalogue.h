#pragma once
// The server's security data: security (page access) and supervisor (user access) groups
// with their members, and which users each supervisor supervises. Every list is kept
// sorted by its key, member ids included.
#include <array>
#include <cstdint>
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

// The command permissions of one level: the user id and profile it is kept for (both
// empty for the general default), for local and for remote clients.
struct CommandSecurity {
    std::string user;
    std::string profile;
    std::array<std::int32_t, 32> local{};
    std::array<std::int32_t, 32> remote{};
};

struct SecurityCatalogue {
    std::vector<AccessGroup> securityGroups;
    std::vector<AccessGroup> supervisorGroups;
    std::vector<Supervision> supervisions;
    std::vector<CommandSecurity> commandSecurity;
};

// The entry of `name` in a list sorted by name, or null.
AccessGroup* findGroup(std::vector<AccessGroup>& groups, std::string_view name);
// Inserts `id` into a sorted list unless present; false when it was.
bool insertSorted(std::vector<std::string>& ids, const std::string& id);

} // namespace testserver
