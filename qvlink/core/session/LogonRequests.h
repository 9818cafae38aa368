#pragma once
// Payloads of the logon session's own requests: the logon and the password change. A user
// id that does not fit its field refuses the payload, since a cut one names another user;
// passwords are cut to their fields as the server cuts them when it stores them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvlink::logonop {

using Payload = std::optional<std::string>;

// 0 user id (9); 9 password (9); 18 change flag; 19 new password (9); 28 client type.
Payload logon(std::string_view userId, std::string_view password, bool change,
              std::string_view newPassword, std::int32_t clientType);
// 0 user id (9); 9 old password (9); 18 new password (9); 27 change required.
Payload changePassword(std::string_view userId, std::string_view oldPassword,
                       std::string_view newPassword, std::int32_t changeRequired);

} // namespace qvlink::logonop
