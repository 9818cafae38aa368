#include "desk/users/RecordStoreMembership.h"

#include "desk/users/UserDialogs.h"

namespace desk {

namespace {

struct BoundOwner {
    std::function<void(const QString&)> assign;
    std::function<void(const QString&)> unassign;
    std::function<std::int32_t()> update;
    NameStep first;
    NameStep next;
};

} // namespace

Held<QStringList> MembershipTraits::read(Context& context, const Key&)
{
    BoundOwner bound;
    if (context.bind(context.client,
                     {bound.assign, bound.unassign, bound.update, bound.first, bound.next}) == 0)
        if (std::optional<QStringList> held = readNames(bound.first, bound.next))
            return {Listing::Listed, std::move(*held), QString()};
    const Listing owner = context.owner(context.client);
    return {owner == Listing::Missing ? Listing::Missing : Listing::Unknown, std::nullopt,
            context.failure};
}

ServerResult MembershipTraits::write(Context& context, const Key&, const Record& record)
{
    BoundOwner bound;
    const std::int32_t status = context.bind(
        context.client, {bound.assign, bound.unassign, bound.update, bound.first, bound.next});
    if (status != 0) return ServerResult(win::S_OK, status);
    const std::optional<QStringList> held = readNames(bound.first, bound.next);
    if (!held) return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    for (const QString& name : record)
        if (!held->contains(name)) bound.assign(name);
    for (const QString& name : *held)
        if (!record.contains(name)) bound.unassign(name);
    return ServerResult(win::S_OK, bound.update());
}

} // namespace desk
