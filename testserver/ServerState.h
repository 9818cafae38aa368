#pragma once
// The server-wide data that handlers read and change. Handlers run one at a time, so
// they touch it without locking.
#include "testserver/Catalogue.h"
#include "testserver/ProfileListCache.h"
#include "testserver/Sessions.h"
#include "testserver/Statuses.h"

#include <ctime>
#include <string>

namespace testserver {

// Why a user's logons end before their connections close.
enum class UserEnded { Deleted, Disabled };

struct ServerState {
    Catalogue catalogue;
    Sessions sessions;
    // Made from the catalogue; cleared whenever it may have changed.
    ProfileListCache profileLists;
    // Counts the logon-port requests that may have changed the catalogue: rights change only
    // there, so what a connection worked out from them holds while the count stands.
    std::uint64_t rightsChanges = 0;

    // The last password-changed time given; see setPassword.
    std::int32_t lastPasswordTime = 0;

    // Every way a password is set goes here (a new user, a profile stored with a new
    // password, a change at logon or by request, an administrator's reset): the server, not
    // the client, tells when it happened. The time is seconds since 1970 and never the same
    // twice, so that a user deleted and made anew within one second still reads back a time
    // other than its predecessor's.
    void setPassword(User& user, std::string password)
    {
        const auto now = static_cast<std::int32_t>(std::time(nullptr));
        lastPasswordTime = now > lastPasswordTime ? now : lastPasswordTime + 1;
        user.password = std::move(password);
        user.passwordChangedTime = lastPasswordTime;
    }

    // The logged-on user of a live client id, or null: also when the record it logged on as
    // is gone, whoever holds its id now.
    const User* userOf(std::uint32_t clientId) const
    {
        const Sessions::Logon* logon = sessions.live(clientId);
        if (logon == nullptr || catalogue.users.record(logon->user) != logon->record)
            return nullptr;
        return catalogue.findUser(logon->user);
    }

    // The user was deleted or disabled: every logon of it ends now, its logon and report
    // connections alike, so that nothing it did before carries over to a user made anew
    // under its id or enabled again. Called while the user's record still stands.
    void endSessionsOf(std::string_view userId, UserEnded why)
    {
        sessions.endRecord(catalogue.users.record(userId),
                           why == UserEnded::Deleted ? status::NotLoggedOn : status::UserDisabled);
    }
};

} // namespace testserver
