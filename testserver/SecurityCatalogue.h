#pragma once
// The server's security data: security (page access) and supervisor (user access) groups
// with their members, which users each supervisor supervises, security fields with the
// values each owner (a user or a page access group) holds, the owners' security indexes
// with their criteria, and command security. Every list but the last is kept sorted by
// its key, member ids included.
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
    bool operator==(const AccessGroup&) const = default;
};

struct Supervision {
    std::string supervisor;
    std::vector<std::string> users;
    bool operator==(const Supervision&) const = default;
};

// The command permissions of one level: the user id and profile it is kept for (both
// empty for the general default), for local and for remote clients.
struct CommandSecurity {
    std::string user;
    std::string profile;
    std::array<std::int32_t, 32> local{};
    std::array<std::int32_t, 32> remote{};
    bool operator==(const CommandSecurity&) const = default;
};

struct SecurityField {
    std::string name;        // at most 30 characters
    std::string description; // at most 30 characters
    bool operator==(const SecurityField&) const = default;
};

// One value of a security field held by an owner; sorted by owner, field and value.
struct SecurityFieldValue {
    std::string owner; // at most 8 characters
    std::string field;
    std::string value; // at most 30 characters
    bool operator==(const SecurityFieldValue&) const = default;
};

struct SecurityCriterion {
    std::int32_t indexField = 0;
    std::int32_t compareOp = 1;
    std::string securityField;
    std::int32_t booleanOp = 3;
    std::int32_t order = 0;
    bool operator==(const SecurityCriterion&) const = default;
};

// The criteria of an owner on one index of a report profile, kept in the order they were
// saved; sorted by owner, profile and index number.
struct SecurityIndex {
    std::string owner;
    std::string profile;
    std::int32_t number = 0;
    std::vector<SecurityCriterion> criteria; // at most 100, as a reply carries them
    bool operator==(const SecurityIndex&) const = default;
};

struct SecurityCatalogue {
    std::vector<AccessGroup> securityGroups;
    std::vector<AccessGroup> supervisorGroups;
    std::vector<Supervision> supervisions;
    std::vector<CommandSecurity> commandSecurity;
    std::vector<SecurityField> fields;
    std::vector<SecurityFieldValue> fieldValues;
    std::vector<SecurityIndex> indexes;
    bool operator==(const SecurityCatalogue&) const = default;
};

// The entry of `name` in a list sorted by name, or null.
AccessGroup* findGroup(std::vector<AccessGroup>& groups, std::string_view name);
// Inserts `id` into a sorted list unless present; false when it was.
bool insertSorted(std::vector<std::string>& ids, const std::string& id);
// Takes everything the security data holds of a deleted user: its memberships, its field
// values and security indexes, whom it supervises and who supervises it, and its command
// security, so that a new user created later under the same id starts with none of it. An
// access group of the same name keeps what it holds as owner.
void forgetUser(SecurityCatalogue& s, const std::string& id);
// The same for a deleted page access group (its field values, security indexes and who
// supervises it) or user access group (whom it supervises); a user of the same name keeps
// what it holds (`userOfName`).
void forgetPageAccessGroup(SecurityCatalogue& s, const std::string& name, bool userOfName);
void forgetUserAccessGroup(SecurityCatalogue& s, const std::string& name, bool userOfName);
// The same for a deleted report profile: the security indexes and command security that name
// it.
void forgetProfile(SecurityCatalogue& s, const std::string& name);

} // namespace testserver
