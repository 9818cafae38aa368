/*
 * Reads and stores the names an owner is a member of or holds, through callbacks bound to the
 * owner's object. The read binds them and keeps them in the context; the write needs that binding,
 * moves the differing names one at a time and then updates. A question about an owner made anew is
 * put together from the loaded and held names.
 */
#include "desk/users/RecordStoreMembership.h"

#include "desk/common/MadeAnewEvidence.h"
#include "desk/users/UserDialogs.h"

namespace desk {

// The five calls belong to one owner object and are replaced together, so a walk and a move never
// address different owners.
struct MembershipBound {
    std::function<ServerResult(const QString&)> assign;
    std::function<ServerResult(const QString&)> unassign;
    std::function<ServerResult()> update;
    NameCall first;
    NameCall next;
};

Held<QStringList> MembershipTraits::read(Context& context, const Key&)
{
    // Dropped first, so that a failed read leaves no earlier owner's object for the write to use.
    context.bound.reset();
    auto bound = std::make_shared<MembershipBound>();
    if (context.bind(context.client, {bound->assign, bound->unassign, bound->update, bound->first,
                                      bound->next}) == 0)
        if (std::optional<QStringList> held = readNames(bound->first, bound->next)) {
            context.bound = bound;
            return {Listing::Listed, std::move(*held), QString()};
        }
    const Listing owner = context.owner(context.client);
    return {owner == Listing::Missing ? Listing::Missing : Listing::Unknown, std::nullopt,
            context.failure};
}

ServerResult MembershipTraits::write(Context& context, const Key&, const Record& record)
{
    // The store writes only after its read bound the owner's object.
    if (!context.bound) return ServerResult(win::E_POINTER);
    MembershipBound& bound = *context.bound;
    // Walked again instead of taken from the read: names moved by an earlier attempt that stopped
    // halfway are then already in place and are not moved twice.
    const std::optional<QStringList> held = readNames(bound.first, bound.next);
    if (!held) return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    // A move the object did not take stops the store: the list would go without it, and
    // read as stored.
    for (const QString& name : record)
        if (!held->contains(name))
            if (ServerResult moved = bound.assign(name); moved.failed()) return moved;
    for (const QString& name : *held)
        if (!record.contains(name))
            if (ServerResult moved = bound.unassign(name); moved.failed()) return moved;
    // Reached only when each needed move was taken; an early return above leaves the update
    // uncalled.
    return bound.update();
}

std::optional<ui::MessageBoxRequest>
MembershipTraits::madeAnewQuestion(const Record& loaded, const Record& held, const Key& key)
{
    const QString members = key.kind == MembershipKind::GroupUsers
                                ? QStringLiteral("users")
                                : QStringLiteral("report groups");
    return madeAnewByParts(what(key), {{members, loaded, held}}, hooks.madeAnew);
}

} // namespace desk
