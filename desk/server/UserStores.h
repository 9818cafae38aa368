#pragma once
// The stores of the user dialogs, each through its record store kind (RecordStoreUser,
// RecordStoreGroupProfiles, RecordStoreMembership) over the logon: what the dialog loaded and
// edited goes in, the store's answer comes back for the dialog to report.
//
// Without a logon nothing is read or stored: the answer is a failed re-read.
//
// StoreAnswer is declared with the record store itself, which still reaches the type library
// through its field tables; the answer's own members do not.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/OwnerIdentity.h"
#include "desk/server/RecordStore.h"
#include "desk/server/UserMembership.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace desk {

class clsServer;

// A user profile: `loaded` as the update dialog read it, `edited` with only what the user
// changed replaced.
[[nodiscard]] StoreAnswer storeUserProfile(const clsServer& server, const QString& userId,
                                           const StoredValues& loaded, const StoredValues& edited,
                                           const Ask& ask);
// A report group's profiles, `loaded` with what told the group as the dialog read it; `made`:
// the dialog makes the group (nothing loaded).
[[nodiscard]] StoreAnswer storeGroupProfiles(const clsServer& server, const QString& group,
                                             bool made, const std::optional<OwnedNames>& loaded,
                                             const QStringList& edited, const Ask& ask);
// An owner's membership list, `loaded` with what told the owner as the dialog bound it;
// `failure`: the dialog's text for a list that could not be read.
[[nodiscard]] StoreAnswer storeMembership(const clsServer& server, MembershipKind kind,
                                          const QString& owner, const OwnedNames& loaded,
                                          const QStringList& edited, const Ask& ask,
                                          const QString& failure);

} // namespace desk
