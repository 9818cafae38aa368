#pragma once
// The names one owner holds in a report group membership dialog (a user's report groups, a
// report group's users, a report profile's report groups) as the record store weighs them:
// member by member, so that another administrator's moves since the dialog opened stay and
// this dialog's go over them; two sets have nothing to clash over, so nothing is asked.
#include "desk/server/RecordStore.h"
#include "desk/server/UserMembership.h"

#include <QString>
#include <QStringList>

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
    // Whether the server still holds the owner (Unknown where it cannot be told).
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

struct MembershipTraits {
    using Record = QStringList;
    using Key = MembershipKey;
    using Context = MembershipContext;
    static constexpr std::string_view kind = "report group membership";
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::Weighed, .ownLogon = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    [[nodiscard]] static QString what(const Key& key)
    {
        return membershipOwnerWhat(key.kind, key.owner);
    }
    [[nodiscard]] static Held<Record> read(Context& context, const Key&);
    [[nodiscard]] static QStringList members(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const QStringList& members)
    {
        return members;
    }
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    // An owner deleted and made anew under its name starts with no members: one that holds
    // none of the names loaded is taken for another.
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& held, const Key& key);
    // The owner's object the read bound, moved to the merged names and updated.
    [[nodiscard]] static ServerResult write(Context& context, const Key&, const Record& record);
};

} // namespace desk
