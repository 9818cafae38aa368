#include "testserver/PasswordPolicy.h"

#include "testserver/Statuses.h"

#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <algorithm>

namespace testserver {

namespace {

constexpr std::size_t kLogonDefaultsSize = 24;
// The fields of the record, 32-bit each.
constexpr std::size_t kMinLengthAt = 0;
constexpr std::size_t kDurationAt = 4;
constexpr std::size_t kNeverExpiresAt = 8;
constexpr std::size_t kUserIdAsPasswordAt = 20;

// Until an administrator saves them: a minimum password length of 4 and a password
// duration of 90 days, each inside the range the logon policy dialog accepts; no
// never-expiring passwords, no user id as password, no idle logoff, logon attempts
// without limit.
constexpr std::int32_t kStartMinLength = 4;
constexpr std::int32_t kStartDuration = 90;

std::int32_t setting(const Catalogue& c, std::size_t at)
{
    const std::string record = logonDefaults(c);
    return qvlink::WireReader(record).i32(at);
}

} // namespace

std::string logonDefaults(const Catalogue& c)
{
    if (c.logonDefaults.size() == kLogonDefaultsSize) return c.logonDefaults;
    qvlink::WireWriter w(kLogonDefaultsSize);
    w.i32(kMinLengthAt, kStartMinLength);
    w.i32(kDurationAt, kStartDuration);
    return w.data();
}

bool neverExpiringAllowed(const Catalogue& c)
{
    return setting(c, kNeverExpiresAt) != 0;
}

std::optional<std::uint16_t> passwordRefusal(const Catalogue& c, std::string_view userId,
                                             std::string_view next,
                                             std::optional<std::string_view> current)
{
    const std::int32_t minLength = std::max(setting(c, kMinLengthAt), 1);
    if (next.size() < static_cast<std::size_t>(minLength)) return status::PasswordTooShort;
    if (setting(c, kUserIdAsPasswordAt) != 1 && next == userId) return status::PasswordIsUserId;
    if (current && next == *current) return status::PasswordReused;
    return std::nullopt;
}

} // namespace testserver
