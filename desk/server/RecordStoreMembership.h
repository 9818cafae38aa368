#pragma once
// The names one owner holds in a report group membership dialog (a user's report groups, a
// report group's users, a report profile's report groups) as the record store compares them:
// member by member, so that another administrator's moves since the dialog opened stay and
// this dialog's go over them; two sets have nothing to clash over. An owner deleted and made
// anew under its name meanwhile is asked about first (OwnerIdentity.h): the dialog's moves
// were meant for the owner it opened on.
#include "desk/server/OwnerIdentity.h"
#include "desk/server/RecordStore.h"
#include "desk/server/UserMembership.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
}

namespace desk {

struct MembershipBound;

struct MembershipContext {
    qvlink::IClient& client;
    // Looks the owner's object up and binds the hooks to it: the lookup's status.
    std::function<std::int32_t(qvlink::IClient&, const MembershipHooks&)> bind;
    // Whether the server still holds the owner (Unknown where that cannot be known).
    std::function<Listing(qvlink::IClient&)> owner;
    // The dialog's text for a list that could not be read.
    QString failure;
    // The owner's object the store's read bound the hooks to: the write moves and updates that
    // one, so that storing asks the server for no second object between the read and the
    // update.
    std::shared_ptr<MembershipBound> bound{};
};

// Looks the owner's object up and binds `hooks` to its members: the lookup's status (-1 when
// it failed as a call or answered without an object). Only the record store's write sends
// the bound update.
[[nodiscard]] std::int32_t bindMembership(qvlink::IClient& client, MembershipKind kind,
                                          const QString& owner, const MembershipHooks& hooks);

struct MembershipKey {
    MembershipKind kind = MembershipKind::UserGroups;
    QString owner;
};

// The names as the owner's object the read bound holds them, and its moves.
namespace membership {
[[nodiscard]] std::optional<QStringList> read(MembershipBound& bound);
[[nodiscard]] ServerResult assign(MembershipBound& bound, const QString& name);
[[nodiscard]] ServerResult unassign(MembershipBound& bound, const QString& name);
// The list of each kind of owner, in the order of MembershipKind.
constexpr MemberList<MembershipBound> list(std::string_view caption)
{
    return {.caption = caption, .read = &read, .assign = &assign, .unassign = &unassign};
}
} // namespace membership

struct MembershipTraits : OwnedListRecord {
    using Key = MembershipKey;
    using Context = MembershipContext;
    static constexpr std::string_view kind = "report group membership";
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::Merged, .ownLogon = true, .memberLists = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    static constexpr MemberList<MembershipBound> lists[] = {
        membership::list("report groups"),
        membership::list("users"),
        membership::list("report groups"),
    };
    [[nodiscard]] static const MemberList<MembershipBound>& listOf(const Key& key)
    {
        return lists[static_cast<std::size_t>(key.kind)];
    }

    [[nodiscard]] static QString what(const Key& key)
    {
        return membershipOwnerWhat(key.kind, key.owner);
    }
    // The names and what tells the owner, both read again.
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key&);
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& onServer, const Key& key)
    {
        return ownerMadeAnewQuestion(what(key), key.owner, loaded.owner, onServer.owner);
    }
    // The owner's object the read bound, moved to the merged names and updated.
    [[nodiscard]] static ServerResult write(Context& context, const Key& key, const Record& record);
};

} // namespace desk
