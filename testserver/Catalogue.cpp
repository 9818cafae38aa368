/*
 * Finds a user by exact id in one linear scan, giving null when none matches.
 */
#include "testserver/Catalogue.h"

#include <algorithm>

namespace testserver {

const User* Catalogue::findUser(std::string_view id) const
{
    const auto it =
        std::find_if(users.begin(), users.end(), [&](const User& u) { return u.id == id; });
    return it == users.end() ? nullptr : &*it;
}

User* Catalogue::findUser(std::string_view id)
{
    // Without the cast to const, this overload would call itself endlessly.
    return const_cast<User*>(static_cast<const Catalogue&>(*this).findUser(id));
}

} // namespace testserver
