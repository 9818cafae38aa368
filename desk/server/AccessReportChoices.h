#pragma once
// The report profiles and indexes the access dialogs offer, as the server lists them: all
// report profiles, those of a user's report groups, and the security index definitions of a
// profile.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

// The names of the server's report profiles in its order; nothing when the list broke off or
// a profile could not be read whole.
[[nodiscard]] std::optional<QStringList> reportProfileNames(const clsServer& server);

// A user's profile information looked up by id: the lookup's result, with the object (a null
// handle unless the lookup answered one).
[[nodiscard]] ServerValue<UserProfileInfoHandle> userProfileInfo(const clsServer& server,
                                                                 const QString& id);
// The names of the user's report groups; nothing when the list broke off. `firstStatus`
// receives the first step's status (below 0: the user is in no group).
[[nodiscard]] std::optional<QStringList> userGroupNames(const UserProfileInfoHandle& user,
                                                        std::int32_t* firstStatus);

// A report group's information looked up by name, as userProfileInfo.
[[nodiscard]] ServerValue<ReportGroupInfoHandle> reportGroupInfo(const clsServer& server,
                                                                 const QString& name);
// The names of the group's report profiles; nothing when the list broke off.
[[nodiscard]] std::optional<QStringList>
reportGroupProfileNames(const ReportGroupInfoHandle& group);

// An index definition of a report profile that is a security index.
struct SecurityIndexChoice {
    QString name;
    std::int32_t number = 0;
};
// The profile's security index definitions in the server's order (the others are passed over
// unread but for their mark); nothing when the list broke off or a definition could not be
// read whole.
[[nodiscard]] std::optional<std::vector<SecurityIndexChoice>>
securityIndexChoices(const clsServer& server, const QString& report);

} // namespace desk
