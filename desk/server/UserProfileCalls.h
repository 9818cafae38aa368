#pragma once
// A user profile as the user dialogs read, make and change it through the logon: the profile
// looked up or made, its values as named fields, the logon defaults' password rules, the
// department list, a new user added and a password changed. Each call hands back what it was
// answered; the dialogs decide what to show.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QWidget;

namespace desk {

class clsServer;

// The server's password rules as the dialogs read them.
struct PasswordRules {
    std::int32_t minLength = 0;
    std::int32_t neverExpires = 0;
    std::int32_t userIdAsPassword = 0;
};
// The logon defaults' lookup, with the rules read from what it brought: nothing when it
// brought no object or a rule could not be read (a rule not read is no rule, never 0).
[[nodiscard]] ServerValue<std::optional<PasswordRules>> passwordRulesOf(const clsServer& server);

// The profile of `id`; no profile unless the lookup answered with one.
[[nodiscard]] ServerValue<UserProfileHandle> userProfileOf(const clsServer& server,
                                                           const QString& id);
// An empty profile to fill for a new user; none unless the server answered with one.
[[nodiscard]] ServerValue<UserProfileHandle> newUserProfile(const clsServer& server);

// What the properties dialog shows of a profile.
struct UserProperties {
    QString name;
    QString userId;
    QString department;
    QString phone;
    QString comments;
    QString level;
    std::int32_t passwordExpires = 0;
};
// Read whole: the first read that failed, when one did.
[[nodiscard]] ServerValue<UserProperties> userPropertiesOf(const UserProfileHandle& profile);

// The authority level (as stored) and department of a profile.
struct UserStanding {
    QString level;
    QString department;
};
[[nodiscard]] ServerValue<UserStanding> userStandingOf(const UserProfileHandle& profile);

// A profile's members as it stores them (flags and days as numbers, the level as its text).
struct UserProfileValues {
    QString userId;
    QString name;
    QString phone;
    QString comments;
    QString department; // "" for none
    QString level;
    std::int32_t enabled = 0;
    std::int32_t allAccess = 0;
    std::int32_t passwordRequiresChange = 0;
    std::int32_t passwordExpires = 0;
    std::int32_t startDate = 0; // day numbers, 0 for none
    std::int32_t endDate = 0;
};
// Read whole: the first read that failed, when one did.
[[nodiscard]] ServerValue<UserProfileValues> userProfileValuesOf(const UserProfileHandle& profile);
// The profile's values as the user profile store compares them (RecordStoreUser.h); nothing
// unless every one was read.
[[nodiscard]] std::optional<StoredValues> userProfileStoredValues(const UserProfileHandle& profile);
// Gives the boxes of a user profile editor the widths of the fields they edit.
void setUserProfileWidths(QWidget& dialog);

// A new user as it goes into an empty profile: the period's days (0 without one) and its
// marker, the id and password, then every other member.
struct NewUserValues {
    QString userId;
    QString password;
    UserProfileValues values;
    bool limited = false; // a validity period is set, behind the profile's marker
};
// Puts the new user into `profile`: the first put that failed, after which the profile
// must not be added.
[[nodiscard]] ServerResult putNewUser(const UserProfileHandle& profile, const NewUserValues& user);
// Every member but the user id and password, in the order an update sends them.
[[nodiscard]] ServerResult putUserProfileValues(const UserProfileHandle& profile,
                                                const UserProfileValues& values);
// Adds the filled profile on the server (a store: its result notes it when the server has ended
// the logon).
[[nodiscard]] ServerResult storeNewUser(const clsServer& server, const UserProfileHandle& profile);

// The server's departments in its order; nothing when the list failed.
[[nodiscard]] std::optional<QStringList> departmentNames(const clsServer& server);

// Changes `userId`'s password (`current` is "" for another user's); `requireChange` 1 asks
// for a new one at the next logon. The texts handed to the library are wiped once sent.
[[nodiscard]] ServerResult storePasswordChange(const clsServer& server, const QString& userId,
                                               const QString& current, const QString& newPassword,
                                               std::int32_t requireChange);

} // namespace desk
