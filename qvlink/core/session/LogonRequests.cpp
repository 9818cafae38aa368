/*
 * Lays out two fixed-size payloads, the user id written by text, which can refuse, and the
 * passwords by freeText, which cuts.
 */
#include "qvlink/core/session/LogonRequests.h"

#include "qvlink/core/transport/RequestPayload.h"

namespace qvlink::logonop {

namespace {
// 8 characters and a terminator.
constexpr std::size_t kIdField = 9;
} // namespace

Payload logon(std::string_view userId, std::string_view password, bool change,
              std::string_view newPassword, std::int32_t clientType)
{
    RequestPayload p(32);
    p.text(0, kIdField, userId).freeText(9, kIdField, password);
    p.writer().u8(18, change ? 1 : 0);
    // The new password is written even when change is false; its field ends at 28, where the
    // client type starts.
    return p.freeText(19, kIdField, newPassword).i32(28, clientType).take();
}

Payload changePassword(std::string_view userId, std::string_view oldPassword,
                       std::string_view newPassword, std::int32_t changeRequired)
{
    // Three 9-byte fields put the flag at 27, unaligned.
    return RequestPayload(31)
        .text(0, kIdField, userId)
        .freeText(9, kIdField, oldPassword)
        .freeText(18, kIdField, newPassword)
        .i32(27, changeRequired)
        .take();
}

} // namespace qvlink::logonop
