#pragma once
// Walking and reading the security objects QvLink hands out, for the gateway's access calls: a
// GetFirst/GetNext walk of objects whose properties are read whole, and the answer of an exact
// lookup of a security object.
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/NameWalk.h"
#include "desk/server/RecordStore.h"
#include "desk/server/ServerResult.h"
#include "desk/server/WholeRead.h"

#include <QString>

#include <functional>

namespace desk {

// Hands each object `first` and then `next` give to `each`, which reads its properties
// through the WholeRead it is given. False when the walk broke off (a step the server did not
// answer, or answered with a status of its own), handed out something that is no such object,
// or a property could not be read: the objects handed out are then no whole list, and the
// caller must not take them as one. Only the status -1 ends the list.
template <class I>
[[nodiscard]] bool walkObjects(const NameCall& first, const NameCall& next,
                               const std::function<void(I&, WholeRead&)>& each)
{
    WholeRead read;
    read.walk<I>(first, next, [&](I& object) { each(object, read); });
    return !read.failed();
}

// Whether the server holds a security object (a security or supervisor group, a security
// field or value, a security index), as its exact lookup answered. These lookups raise when
// their list did not come, so their status -1 is the server's word that the object is not
// there; the lookups that answer -1 for a refusal as well (a user profile, a report
// definition, the command security getters) are confirmed through a list instead.
[[nodiscard]] inline Listing securityObjectListing(const ServerResult& lookup)
{
    switch (lookup.outcome()) {
    case ServerOutcome::Answered: return Listing::Listed;
    case ServerOutcome::NotFoundOrRefused: return Listing::Missing;
    case ServerOutcome::ServerSaidNo:
    case ServerOutcome::NotReceived: break;
    }
    return Listing::Unknown;
}

// Whether the server holds the owner of security field values and security indexes: a user,
// or a page access group, as their lists say.
[[nodiscard]] inline Listing securityOwnerListing(qvlink::IClient& client, const QString& owner)
{
    const Listing user = userIdListing(client, owner);
    if (user != Listing::Missing) return user;
    return pageAccessGroupListing(client, owner);
}

// A record of an owner that the exact lookup did not find, as the record store reads it: an
// owner another client deleted is named (nothing is stored for it), and one the server could
// not be asked about stores nothing either.
template <class Record>
[[nodiscard]] ServerRecord<Record> missingOfOwner(qvlink::IClient& client, const QString& owner)
{
    switch (securityOwnerListing(client, owner)) {
    case Listing::Listed: break;
    case Listing::Missing: return {Listing::Missing, std::nullopt, QString(), owner};
    case Listing::Unknown: return {Listing::Unknown, std::nullopt};
    }
    return {Listing::Missing, std::nullopt};
}

} // namespace desk
