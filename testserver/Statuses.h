#pragma once
// The statuses this server answers with. The protocol fixes the ones the client reads
// (the logon refusals); the rest are this server's own choice.
#include <cstdint>

namespace testserver::status {

constexpr std::uint16_t Ok = 0;
// Unknown user id, or a password that does not match.
constexpr std::uint16_t InvalidUser = 41;
// The payload does not have the size its request is laid out with.
constexpr std::uint16_t Malformed = 42;
// The request needs a logon on this connection (or a live client id).
constexpr std::uint16_t NotLoggedOn = 43;
// No handler serves the opcode, or a handler failed.
constexpr std::uint16_t Unsupported = 44;
// The object to be added exists already.
constexpr std::uint16_t AlreadyExists = 45;
// The logged-on user's authority level does not allow the request (a plain failure to the
// client, which reads 45 as "already exists").
constexpr std::uint16_t NotAuthorised = 47;
// The report group, profile, master index, custom index or file named does not exist.
constexpr std::uint16_t NotFound = 46;
// The object to be deleted is still used by another (a security field that a security
// index compares with).
constexpr std::uint16_t InUse = 49;
// The password has expired (or must be changed) and no new one was given.
constexpr std::uint16_t PasswordExpired = 48;
// The new password is shorter than the rules allow.
constexpr std::uint16_t PasswordTooShort = 50;
// The new password equals the current one.
constexpr std::uint16_t PasswordReused = 51;
// The new password is the user id, which the logon policy does not allow (the client reads
// 51 as the password rules broken, whichever rule it was).
constexpr std::uint16_t PasswordIsUserId = 51;
constexpr std::uint16_t UserDisabled = 55;
constexpr std::uint16_t OutsideActiveDates = 56;

} // namespace testserver::status
