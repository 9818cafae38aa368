#pragma once
// A user of the server as the catalogue holds it.
#include <cstdint>
#include <string>

namespace testserver {

// The profile's expiration-date marker while its dates count.
inline constexpr std::int32_t kTimeSpanMarker = 229245369;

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
    // The user's time span, the one the logon checks and the profile stores and reads: the
    // dates (day numbers, both inclusive) count only while the marker is kTimeSpanMarker,
    // and a date of 0 leaves its side open. A profile cannot take the marker back, so the
    // desk lifts a limit by storing both dates 0.
    std::int32_t expDateMarker = 0;
    std::int32_t startDate = 0;
    std::int32_t endDate = 0;
    // Kept as the administrator stored them; the logon reads none of them.
    std::string phone;    // at most 15 characters
    std::string comments; // at most 55
    std::int32_t passwordExpires = 0;
    // Given by the server whenever the password is set (ServerState::setPassword), never
    // taken from a client; 0 for a user whose password the catalogue gave.
    std::int32_t passwordChangedTime = 0;
    std::int32_t allAccess = 0;

    // Whether the time span lets the user log on on `day`.
    bool activeOn(std::int32_t day) const
    {
        if (expDateMarker != kTimeSpanMarker) return true;
        return (startDate == 0 || startDate <= day) && (endDate == 0 || day <= endDate);
    }
    bool operator==(const User&) const = default;
};

} // namespace testserver
