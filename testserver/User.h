#pragma once
// A user of the server as the catalogue holds it.
#include <cstdint>
#include <optional>
#include <string>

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
    // Given by the server whenever the password is set (ServerState::setPassword), never
    // taken from a client; 0 for a user whose password the catalogue gave.
    std::int32_t passwordChangedTime = 0;
    std::int32_t allAccess = 0;
    std::int32_t expDateMarker = 0;
    std::int32_t startDate = 0;
    std::int32_t endDate = 0;
    bool operator==(const User&) const = default;
};

} // namespace testserver
