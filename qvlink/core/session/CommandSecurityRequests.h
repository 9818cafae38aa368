#pragma once
// Command security on the logon connection: which report commands a user may use, kept
// at four levels (general default, user default, report profile default, a user on a
// report profile), each for local and for remote clients. Every request names the level
// by which of the user id (9 bytes at 0) and profile (8 bytes at 9) fields it fills.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

namespace cmdsecurityop {

inline constexpr std::uint8_t kRetrieveUserProfile = 168;
inline constexpr std::uint8_t kRetrieveGeneralDefault = 169;
inline constexpr std::uint8_t kRetrieveProfileDefault = 170;
inline constexpr std::uint8_t kRetrieveUserDefault = 171;
inline constexpr std::uint8_t kUpdateUserProfile = 172;
inline constexpr std::uint8_t kUpdateGeneralDefault = 173;
inline constexpr std::uint8_t kUpdateProfileDefault = 174;
inline constexpr std::uint8_t kUpdateUserDefault = 175;
inline constexpr std::uint8_t kDeleteUserDefault = 176;
inline constexpr std::uint8_t kDeleteProfileDefault = 177;
inline constexpr std::uint8_t kDeleteUserProfile = 178;
inline constexpr std::uint8_t kRetrieveRemoteUserProfile = 182;
inline constexpr std::uint8_t kRetrieveRemoteGeneralDefault = 183;
inline constexpr std::uint8_t kRetrieveRemoteUserDefault = 184;
inline constexpr std::uint8_t kRetrieveRemoteProfileDefault = 185;

// The block: 32 signed 32-bit permissions, then 20 bytes (the level's name in replies).
inline constexpr std::size_t kPermissions = 32;
inline constexpr std::size_t kBlockSize = 148;
inline constexpr std::size_t kLevelTextAt = 128;
inline constexpr std::size_t kLevelTextWidth = 20;

using Permissions = std::array<std::int32_t, kPermissions>;
using Payload = std::optional<std::string>;

// Retrieve and delete: the two fields, then a zero block (165 bytes).
Payload cmdSecurityKey(std::string_view userId, std::string_view profile);
// Update: the two fields, the local block and the remote block (313 bytes).
Payload cmdSecurityUpdate(std::string_view userId, std::string_view profile,
                          const Permissions& local, const Permissions& remote);

} // namespace cmdsecurityop

} // namespace qvlink
