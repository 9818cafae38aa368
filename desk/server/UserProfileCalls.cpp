/*
 * Serves the user dialogs by calling the logon's client for profiles, password rules, departments
 * and password changes, and a profile's own object for its members. A profile passes between these
 * functions as a handle, which objectIn turns back into the interface. Reading a profile into a
 * named struct, or putting values into it, goes through every member even after one has failed and
 * reports the earliest failure. A new user takes three steps in order: newUserProfile makes the
 * empty object, putNewUser fills it, and storeNewUser adds it, the last only when the fill
 * succeeded.
 */
#include "desk/server/UserProfileCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/NameWalk.h"
#include "desk/server/RecordStoreUser.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

#include <algorithm>

namespace desk {

namespace {

using Profile = qvlink::IUserProfile;

// A password handed to the client library as a BSTR, overwritten before it is freed, so
// that no copy stays in freed memory.
class SecretBstr {
public:
    explicit SecretBstr(const QString& secret) : text_(toBstr(secret)) {}
    ~SecretBstr()
    {
        // The body of a destructor runs before its members are destroyed, so the buffer still
        // exists here. A null text has nothing to write to.
        if (text_.get()) std::fill_n(text_.get(), text_.length(), u'\0');
    }
    // Declaring the copy members deleted also leaves the class without implicit moves, so the text
    // stays with the one object until its scope ends.
    SecretBstr(const SecretBstr&) = delete;
    SecretBstr& operator=(const SecretBstr&) = delete;

    // The pointer is only lent: it is good for as long as this object lives.
    [[nodiscard]] com::BSTR get() const { return text_.get(); }

private:
    com::Bstr text_;
};

// The profile a lookup or a creation handed out: none unless it answered with one.
ServerValue<UserProfileHandle> profileFrom(ServerResult result, const com::Variant& made)
{
    const auto profile = answeredObject<Profile>(result, made);
    return {std::move(result), handleOf(profile)};
}

// The first of several reads that failed, each looked at.
ServerResult firstFailed(std::initializer_list<ServerResult*> reads)
{
    // Each result is moved out of the caller's read, so the callers take their values first. The
    // order of the list decides which failure is reported: in userPropertiesOf, when phone and
    // level both fail, phone's comes back.
    FirstFailure first;
    for (ServerResult* read : reads)
        first.add(std::move(*read));
    return first.take();
}

} // namespace

ServerValue<std::optional<PasswordRules>> passwordRulesOf(const clsServer& server)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {ServerResult(win::E_POINTER), std::nullopt};
    com::Variant made;
    ServerResult read = serverCall(client, &qvlink::IClient::GetLogonDefaults, &made);
    const auto defaults = answeredObject<qvlink::ILogonDefaults>(read, made);
    if (!defaults) return {std::move(read), std::nullopt};
    const auto minLength = serverRead(defaults, &qvlink::ILogonDefaults::get_PasswordMinLength);
    const auto neverExpires =
        serverRead(defaults, &qvlink::ILogonDefaults::get_PasswordNeverExpires);
    const auto userIdAsPassword =
        serverRead(defaults, &qvlink::ILogonDefaults::get_UserIdAsPassword);
    // One rule that was not answered drops all three. The result handed back is still the lookup's
    // own, so it can report success while the rules are absent: callers have to test the optional
    // as well.
    if (!allAnswered({&minLength, &neverExpires, &userIdAsPassword}))
        return {std::move(read), std::nullopt};
    return {std::move(read),
            PasswordRules{minLength.value(), neverExpires.value(), userIdAsPassword.value()}};
}

ServerValue<UserProfileHandle> userProfileOf(const clsServer& server, const QString& id)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {ServerResult(win::E_POINTER), UserProfileHandle()};
    com::Variant made;
    ServerResult read =
        serverCall(client, &qvlink::IClient::GetUserProfile, toBstr(id).get(), &made);
    return profileFrom(std::move(read), made);
}

ServerValue<UserProfileHandle> newUserProfile(const clsServer& server)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {ServerResult(win::E_POINTER), UserProfileHandle()};
    com::Variant made;
    // The profile made here is only an object to fill; the user is not added until storeNewUser
    // calls Add on it.
    ServerResult created = serverCall(client, &qvlink::IClient::CreateUserProfile, &made);
    return profileFrom(std::move(created), made);
}

ServerValue<UserProperties> userPropertiesOf(const UserProfileHandle& handle)
{
    Profile* profile = objectIn(handle);
    if (!profile) return {ServerResult(win::E_POINTER), UserProperties()};
    auto name = serverRead(*profile, &Profile::get_Name);
    auto userId = serverRead(*profile, &Profile::get_UserID);
    auto department = serverRead(*profile, &Profile::get_Department);
    auto phone = serverRead(*profile, &Profile::get_Phone);
    auto comments = serverRead(*profile, &Profile::get_Comments);
    auto level = serverRead(*profile, &Profile::get_AuthorityLevel);
    auto expires = serverRead(*profile, &Profile::get_PasswordExpires);
    // Filled by position, so the order must match the members of UserProperties; the strings would
    // change places without a compile error. The struct is returned even when a read failed, which
    // makes the result the thing to look at first.
    UserProperties read{name.take(),     userId.take(), department.take(), phone.take(),
                        comments.take(), level.take(),  expires.value()};
    return {firstFailed({&name, &userId, &department, &phone, &comments, &level, &expires}),
            std::move(read)};
}

ServerValue<UserStanding> userStandingOf(const UserProfileHandle& handle)
{
    Profile* profile = objectIn(handle);
    if (!profile) return {ServerResult(win::E_POINTER), UserStanding()};
    // Two reads instead of the twelve that userProfileValuesOf makes, for callers that need only
    // the level and the department.
    auto level = serverRead(*profile, &Profile::get_AuthorityLevel);
    auto department = serverRead(*profile, &Profile::get_Department);
    UserStanding read{level.take(), department.take()};
    return {firstFailed({&level, &department}), std::move(read)};
}

ServerValue<UserProfileValues> userProfileValuesOf(const UserProfileHandle& handle)
{
    Profile* profile = objectIn(handle);
    if (!profile) return {ServerResult(win::E_POINTER), UserProfileValues()};
    Profile& p = *profile;
    auto userId = serverRead(p, &Profile::get_UserID);
    auto name = serverRead(p, &Profile::get_Name);
    auto phone = serverRead(p, &Profile::get_Phone);
    auto comments = serverRead(p, &Profile::get_Comments);
    auto department = serverRead(p, &Profile::get_Department);
    auto level = serverRead(p, &Profile::get_AuthorityLevel);
    auto enabled = serverRead(p, &Profile::get_Enabled);
    auto allAccess = serverRead(p, &Profile::get_AllAccess);
    auto changePassword = serverRead(p, &Profile::get_PasswordRequiresChange);
    auto expires = serverRead(p, &Profile::get_PasswordExpires);
    auto start = serverRead(p, &Profile::get_StartDate);
    auto end = serverRead(p, &Profile::get_EndDate);
    // Filled by name: the struct is six strings followed by six numbers, and a positional list
    // with two of a kind swapped would still compile. The values are taken before the return,
    // where firstFailed moves the results out of the reads.
    UserProfileValues read;
    read.userId = userId.take();
    read.name = name.take();
    read.phone = phone.take();
    read.comments = comments.take();
    read.department = department.take();
    read.level = level.take();
    read.enabled = enabled.value();
    read.allAccess = allAccess.value();
    read.passwordRequiresChange = changePassword.value();
    read.passwordExpires = expires.value();
    read.startDate = start.value();
    read.endDate = end.value();
    return {firstFailed({&userId, &name, &phone, &comments, &department, &level, &enabled,
                         &allAccess, &changePassword, &expires, &start, &end}),
            std::move(read)};
}

std::optional<StoredValues> userProfileStoredValues(const UserProfileHandle& handle)
{
    Profile* profile = objectIn(handle);
    if (!profile) return std::nullopt;
    // setUserProfileWidths goes by the same field table, so a change to the table reaches both the
    // stored values and the widths of the boxes.
    return readFields<Profile>(*profile, UserProfileTraits::fields);
}

void setUserProfileWidths(QWidget& dialog)
{
    setFieldWidths<Profile>(dialog, UserProfileTraits::fields);
}

ServerResult putUserProfileValues(const UserProfileHandle& handle, const UserProfileValues& v)
{
    Profile* profile = objectIn(handle);
    if (!profile) return ServerResult(win::E_POINTER);
    Profile& p = *profile;
    // Every put is made even after one has failed, so on a failure the object may hold a mix of
    // old and new values. The id and the two dates in v are not sent from here; putNewUser puts
    // those itself.
    FirstFailure puts;
    puts.add(serverInvoke(p, &Profile::put_Department, toBstr(v.department).get()));
    puts.add(serverInvoke(p, &Profile::put_Name, toBstr(v.name).get()));
    puts.add(serverInvoke(p, &Profile::put_Phone, toBstr(v.phone).get()));
    puts.add(serverInvoke(p, &Profile::put_Comments, toBstr(v.comments).get()));
    puts.add(serverInvoke(p, &Profile::put_AuthorityLevel, toBstr(v.level).get()));
    puts.add(serverInvoke(p, &Profile::put_PasswordRequiresChange, v.passwordRequiresChange));
    puts.add(serverInvoke(p, &Profile::put_PasswordExpires, v.passwordExpires));
    puts.add(serverInvoke(p, &Profile::put_AllAccess, v.allAccess));
    puts.add(serverInvoke(p, &Profile::put_Enabled, v.enabled));
    return puts.take();
}

ServerResult putNewUser(const UserProfileHandle& handle, const NewUserValues& user)
{
    Profile* profile = objectIn(handle);
    if (!profile) return ServerResult(win::E_POINTER);
    Profile& p = *profile;
    FirstFailure puts;
    puts.add(serverInvoke(p, &Profile::put_StartDate, user.values.startDate));
    puts.add(serverInvoke(p, &Profile::put_EndDate, user.values.endDate));
    // The marker is set only for a user with a validity period, after both days are in; without a
    // period the days still go in, but no marker does.
    if (user.limited) puts.add(serverInvoke(p, &Profile::SetExpDateMarker));
    puts.add(serverInvoke(p, &Profile::put_UserID, toBstr(user.userId).get()));
    {
        // The inner block ends the password's BSTR as soon as it has been put, before the other
        // members are sent.
        const SecretBstr password(user.password);
        puts.add(serverInvoke(p, &Profile::put_PassWord, password.get()));
    }
    // This one result stands for nine puts and is already the earliest failure among them. It is
    // added last, so a failed date, marker, id or password is reported ahead of it.
    puts.add(putUserProfileValues(handle, user.values));
    return puts.take();
}

ServerResult storeNewUser(const clsServer& server, const UserProfileHandle& handle)
{
    // The ComPtr keeps a reference of its own to the profile while the store runs.
    const com::ComPtr<Profile> profile(objectIn(handle));
    if (!profile) return ServerResult(win::E_POINTER);
    // The server refuses an id it holds: a user another administrator added meanwhile is
    // never written over.
    return storeAction(onLogon(server.ServerConnection(), profile), &Profile::Add);
}

std::optional<QStringList> departmentNames(const clsServer& server)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    // No status pointer is passed to readNames, so the caller cannot tell a list that failed from
    // a missing logon: both give nothing.
    return readNames(NameCall([&](com::VARIANT* d) {
                         return serverCall(client, &qvlink::IClient::GetFirstDepartment, d);
                     }),
                     NameCall([&](com::VARIANT* d) {
                         return serverCall(client, &qvlink::IClient::GetNextDepartment, d);
                     }));
}

ServerResult storePasswordChange(const clsServer& server, const QString& userId,
                                 const QString& current, const QString& newPassword,
                                 std::int32_t requireChange)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return ServerResult(win::E_POINTER);
    // Both texts are named locals, so the pointers passed below stay valid until the call has
    // returned; they are destroyed only after the result has been made.
    const SecretBstr oldText(current);
    const SecretBstr newText(newPassword);
    return storeAction(client, &qvlink::IClient::ChangePassword, toBstr(userId).get(),
                       oldText.get(), newText.get(), requireChange);
}

} // namespace desk
