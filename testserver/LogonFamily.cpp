// Logon (202) and password change ('r') on the logon port.
#include "testserver/AdministrationGuard.h"
#include "testserver/Families.h"
#include "testserver/Statuses.h"

#include "qvlink/core/wire/WireWriter.h"

#include <ctime>

namespace testserver {

namespace {

constexpr std::uint8_t kLogon = 202;
constexpr std::uint8_t kChangePassword = 114; // 'r'
constexpr std::size_t kLogonPayload = 32;
constexpr std::size_t kChangePasswordPayload = 31;
constexpr std::size_t kIdField = 9;
// The password rules of this server.
constexpr std::size_t kMinPasswordLength = 4;

// Gives the local date as YYYYMMDD, a form in which comparing texts also compares dates.
std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

// Both ends are inclusive and an unset end leaves that side open: with activeTo at 20240131 the
// user passes on that day and fails on 20240201.
bool activeToday(const User& user)
{
    const std::string date = today();
    return (!user.activeFrom || *user.activeFrom <= date) &&
           (!user.activeTo || date <= *user.activeTo);
}

// 0 when `next` may replace `current`.
std::uint16_t passwordRules(const std::string& current, const std::string& next)
{
    // Length is tested first, so a short password that equals the current one is refused as too
    // short. Callers use the result as a condition, which needs status::Ok to be 0.
    if (next.size() < kMinPasswordLength) return status::PasswordTooShort;
    if (next == current) return status::PasswordReused;
    return status::Ok;
}

// The password is checked before the disabled flag and the dates, so the state of an account is
// told only to a caller who knows its password.
Reply logon(RequestContext& ctx)
{
    auto r = ctx.request.reader();
    if (ctx.request.fields().size() != kLogonPayload)
        return Reply::final(kLogon, status::Malformed);
    // The 32 bytes are the user id at 0, password at 9, change flag at 18, new password at 19 and
    // client type at 28. The size test above keeps these reads in range.
    const std::string userId = r.text(0, kIdField);
    const std::string password = r.text(9, kIdField);
    const bool change = r.u8(18) != 0;
    const std::string newPassword = r.text(19, kIdField);
    const std::int32_t clientType = r.i32(28);

    User* user = ctx.server.catalogue.findUser(userId);
    if (user == nullptr || user->password != password)
        return Reply::final(kLogon, status::InvalidUser);
    if (user->disabled) return Reply::final(kLogon, status::UserDisabled);
    if (!activeToday(*user)) return Reply::final(kLogon, status::OutsideActiveDates);
    // A new password sent with the logon lifts an expiry in the same step; without one, an expired
    // user is turned away.
    if (change) {
        if (const auto refused = passwordRules(user->password, newPassword))
            return Reply::final(kLogon, refused);
        ctx.server.setPassword(*user, newPassword);
        user->expired = false;
        user->mustChange = false;
    } else if (user->expired || user->mustChange) {
        return Reply::final(kLogon, status::PasswordExpired);
    }

    // A second logon on the same connection replaces the first.
    if (ctx.connection.clientId) ctx.server.sessions.end(*ctx.connection.clientId);
    const std::uint32_t clientId = ctx.server.sessions.begin(
        user->id, ctx.server.catalogue.users.record(user->id), clientType);
    // The client id lets a later logon end this session, and changePassword finds its caller by
    // the user id.
    ctx.connection.clientId = clientId;
    ctx.connection.userId = user->id;

    // The body is the client id at 0, one authority digit at 4, 21 characters of department from 5
    // and the flag at 26, hence 27 bytes.
    qvlink::WireWriter body(27);
    body.u32(0, clientId);
    body.ch(4, static_cast<char>('0' + user->authority));
    body.text(5, 21, user->department);
    body.u8(26, user->showLogon ? 1 : 0);
    return Reply::final(kLogon, status::Ok, body.data());
}

// A user changes their own password with the old one; without it, only whoever administers
// the user sets it (the one rule of the profiles: a department administrator without a
// department administers nobody). `changeRequired` makes the user change
// it at the next logon.
Reply changePassword(RequestContext& ctx)
{
    auto r = ctx.request.reader();
    if (ctx.request.fields().size() != kChangePasswordPayload)
        return Reply::final(kChangePassword, status::Malformed);
    if (!ctx.connection.loggedOn()) return Reply::final(kChangePassword, status::NotLoggedOn);
    const std::string userId = r.text(0, kIdField);
    const std::string oldPassword = r.text(9, kIdField);
    const std::string newPassword = r.text(18, kIdField);
    const bool changeRequired = r.i32(27) != 0;

    const User* caller = ctx.server.catalogue.findUser(ctx.connection.userId);
    User* target = ctx.server.catalogue.findUser(userId);
    if (caller == nullptr || target == nullptr)
        return Reply::final(kChangePassword, status::InvalidUser);
    // Both pointers come from the same catalogue, so equal addresses mean the same user. A wrong
    // old password gets the same answer as an unknown user, and for another user the old password
    // is not looked at.
    if (target == caller) {
        if (target->password != oldPassword)
            return Reply::final(kChangePassword, status::InvalidUser);
    } else if (!admin::administers(*caller, *target)) {
        return Reply::final(kChangePassword, status::NotAuthorised);
    }
    if (const auto refused = passwordRules(target->password, newPassword))
        return Reply::final(kChangePassword, refused);
    ctx.server.setPassword(*target, newPassword);
    target->expired = false;
    // When set, the next logon is refused as expired unless it carries a new password.
    target->mustChange = changeRequired;
    return Reply::final(kChangePassword, status::Ok);
}

} // namespace

void addLogonHandlers(HandlerTable& table)
{
    table.add(Port::Logon, kLogon, &logon);
    table.add(Port::Logon, kChangePassword, &changePassword);
}

} // namespace testserver
