#pragma once
// The calls the security field value dialogs make of the server apart from the value's record
// store: the values an owner (a user or a page access group) holds, whether it holds one, and
// a value's deletion.
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/OwnerIdentity.h"
#include "desk/server/ServerResult.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace desk {

class clsServer;

// A value the owner holds for a security field.
struct SecurityFieldValueRead {
    QString field;
    QString value;
};
// The owner's values in the server's order; nothing when the list broke off or a value could
// not be read whole.
[[nodiscard]] std::optional<std::vector<SecurityFieldValueRead>>
securityFieldValues(const clsServer& server, const QString& owner);

// The names of the fields of the owner's values alone, one a value (a name stored twice comes
// twice), read as the list above without the values; nothing as there.
[[nodiscard]] std::optional<QStringList> securityFieldValueNames(const clsServer& server,
                                                                 const QString& owner);

// Whether the owner holds the value of the field; Unknown without a logon.
[[nodiscard]] Listing securityFieldValueListing(const clsServer* server, const QString& owner,
                                                const QString& field, const QString& value);

// What tells the owner of the values (a user, or else the page access group of the name) from
// one made anew under its name: Listed with it; Missing for a user the server no longer
// holds; Unknown when it could not be read whole.
struct ValueOwner {
    Listing listing = Listing::Unknown;
    OwnerIdentity identity;
};
[[nodiscard]] ValueOwner securityValueOwner(const clsServer& server, bool user,
                                            const QString& owner);

// Deletes the owner's value of the field: a store, whose result notes a logon the server
// ended.
[[nodiscard]] ServerResult deleteSecurityFieldValue(const clsServer& server, const QString& owner,
                                                    const QString& field, const QString& value);

} // namespace desk
