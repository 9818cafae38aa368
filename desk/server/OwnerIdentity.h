#pragma once
// What tells the owner of a list a dialog loaded (a user, a report group, a report profile)
// from another that a second administrator made under its name after deleting it. The
// dialog's moves belong to the owner it opened on: stored into a new one, they would give a
// new person a group's reports, or a new group someone's users, that nobody chose for them.
//
// Where the server keeps something that tells a user made anew (his name, and when his
// password was last set, which the server sets as it makes him), that decides; a report
// group or profile it keeps nothing of the kind for, and there the owner is taken for another
// only when none of its parts as loaded (its users, its profiles, its description) is there
// still, since an edit changes some of them and a new owner holds none.
#include "desk/server/ChangedElsewhere.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qvlink {
struct IClient;
struct IReportGroupInfo;
struct IReportProfileInfo;
} // namespace qvlink

namespace desk {

class clsServer;

struct OwnerPart {
    QString name; // as the question names it: "users"
    QStringList items;
    friend bool operator==(const OwnerPart&, const OwnerPart&) = default;
};

struct OwnerIdentity {
    // A user's identity fields, as the user profile compares them; none for other owners.
    StoredValues fields;
    // The owner's parts, where the server keeps no identity of it.
    std::vector<OwnerPart> parts;
    friend bool operator==(const OwnerIdentity&, const OwnerIdentity&) = default;
};

// The names an owner holds, with what tells the owner: the record of a membership kind.
struct OwnedNames {
    QStringList names;
    OwnerIdentity owner;
};

// What a kind whose record is an owner's names would otherwise write out: the names compared
// one by one, the owner as loaded beside them.
struct OwnedListRecord {
    using Record = OwnedNames;
    [[nodiscard]] static QStringList members(const Record& record) { return record.names; }
    [[nodiscard]] static Record merged(const Record& edited, const QStringList& members)
    {
        return {members, edited.owner};
    }
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
};

// A user's identity; nothing unless his profile was read whole.
[[nodiscard]] std::optional<OwnerIdentity> userIdentity(qvlink::IClient& client, const QString& id);
// A report group's users and profiles as its object holds them; nothing unless read whole.
[[nodiscard]] std::optional<OwnerIdentity> groupIdentity(qvlink::IReportGroupInfo& group);
// A report profile's description and groups as its object holds them; nothing unless read
// whole.
[[nodiscard]] std::optional<OwnerIdentity> profileIdentity(qvlink::IReportProfileInfo& profile);

// A report profile's identity as the server holds it now, read over the server's logon;
// nothing without a logon or unless read whole.
[[nodiscard]] std::optional<OwnerIdentity> storedProfileIdentity(const clsServer* server,
                                                                 const QString& profile);

// The parts of an owner without identity fields of which nothing as loaded is on the server
// still, named as a sentence names them ("description"): the owner there is another, made
// anew. Empty when a part remains (an edit changes some, a new owner holds none).
[[nodiscard]] QStringList ownerPartsGone(const OwnerIdentity& loaded,
                                         const OwnerIdentity& onServer);

// The question when the owner on the server may be another made anew under the name `owner`;
// nothing when it is the one loaded. `what` names the owner ("The report group HR").
[[nodiscard]] std::optional<ui::MessageBoxRequest>
ownerMadeAnewQuestion(const QString& what, const QString& owner, const OwnerIdentity& loaded,
                      const OwnerIdentity& onServer);

} // namespace desk
