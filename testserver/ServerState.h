#pragma once
// The server-wide data that handlers read and change. Handlers run one at a time, so
// they touch it without locking.
#include "testserver/Catalogue.h"
#include "testserver/ProfileListCache.h"
#include "testserver/Sessions.h"
#include "testserver/Statuses.h"

namespace testserver {

// Why a user's logons end before their connections close.
enum class UserEnded { Deleted, Disabled };

struct ServerState {
    Catalogue catalogue;
    Sessions sessions;
    // Made from the catalogue; cleared whenever it may have changed.
    ProfileListCache profileLists;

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
