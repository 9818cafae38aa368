#pragma once
// The server-wide data that handlers read and change. Handlers run one at a time, so
// they touch it without locking.
#include "testserver/Catalogue.h"
#include "testserver/ProfileListCache.h"
#include "testserver/Sessions.h"

namespace testserver {

struct ServerState {
    Catalogue catalogue;
    Sessions sessions;
    // Made from the catalogue; cleared whenever it may have changed.
    ProfileListCache profileLists;

    // The logged-on user of a connection's client id, or null.
    const User* userOf(std::uint32_t clientId) const
    {
        const std::string* id = sessions.user(clientId);
        return id == nullptr ? nullptr : catalogue.findUser(*id);
    }
};

} // namespace testserver
