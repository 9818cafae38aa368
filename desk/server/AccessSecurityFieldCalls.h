#pragma once
// The calls the security field dialogs make of the server apart from the field's record
// store: the server's security fields, whether it holds one, and a field's deletion.
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <optional>
#include <vector>

namespace desk {

class clsServer;

struct SecurityFieldRow {
    QString name;
    QString description;
};

// Every security field of the server in its order; nothing when the list broke off or a
// field's name or description could not be read.
[[nodiscard]] std::optional<std::vector<SecurityFieldRow>>
securityFieldRows(const clsServer& server);

// Whether the server holds the field, with its description there when it does; Unknown when
// it could not be asked (no logon among them) or the field could not be read.
struct SecurityFieldStored {
    Listing listing = Listing::Unknown;
    QString description;
};
[[nodiscard]] SecurityFieldStored securityFieldStored(const clsServer* server, const QString& name);

// Deletes the field: a store, whose result notes a logon the server ended.
[[nodiscard]] ServerResult deleteSecurityField(const clsServer& server, const QString& name);

} // namespace desk
