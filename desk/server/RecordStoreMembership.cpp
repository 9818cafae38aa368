/*
 * Gives three kinds of owner (user, report group, report profile) one common set of calls, so that
 * the record store can read and move their names without knowing the kind. bindMembership picks
 * the lookup and the member functions for the kind, and bindOwner finds the object and ties the
 * calls to it. The traits' read makes a new binding, takes names and identity through it and
 * leaves it in the context. The traits' write then moves names and updates through that same
 * binding, so a successful read has to come first.
 */
#include "desk/server/RecordStoreMembership.h"

#include "desk/server/AutomationText.h"
#include "desk/server/NameWalk.h"
#include "desk/server/OwnerIdentity.h"
#include "desk/server/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

// The calls bound to one owner's object. Each holds its own reference to that object, which
// therefore lives as long as the binding does. The walk needs first before next.
struct MembershipBound {
    std::function<ServerResult(const QString&)> assign;
    std::function<ServerResult(const QString&)> unassign;
    std::function<ServerResult()> update;
    NameCall first;
    NameCall next;
};

namespace {

// The object that holds the owner's list; the status of the lookup (-1 when it failed as a
// call or answered without an object).
template <class I>
std::int32_t lookUpOwner(qvlink::IClient& client, const QString& owner,
                         win::HRESULT (qvlink::IClient::*get)(com::BSTR, com::VARIANT*,
                                                              std::int32_t*),
                         com::ComPtr<I>& object)
{
    com::Variant made;
    const ServerResult read = serverCall(client, get, toBstr(owner).get(), &made);
    object = answeredObject<I>(read, made);
    if (object) return 0;
    // Zero is returned just when an object is in hand. A failed call gives -1, and so does a
    // status of 0 without an object, which would otherwise pass for success; a refusal with status
    // 5 gives 5.
    return win::FAILED(read.hr()) || read.istat() == 0 ? -1 : read.istat();
}

// The members of an owner's object that move and walk its names.
template <class I> struct OwnerMembers {
    // The order matters to the braced lists in bindMembership: assign and unassign have the same
    // type, as do first and next, so a swapped pair would still compile.
    win::HRESULT (I::*assign)(com::BSTR, std::int32_t*);
    win::HRESULT (I::*unassign)(com::BSTR, std::int32_t*);
    win::HRESULT (I::*first)(com::VARIANT*, std::int32_t*);
    win::HRESULT (I::*next)(com::VARIANT*, std::int32_t*);
};

// What tells each kind of owner (OwnerIdentity.h), read beside its object.
std::optional<OwnerIdentity> identityOf(qvlink::IClient& client, const QString& owner,
                                        qvlink::IUserProfileInfo&)
{
    // A user's identity is asked of the client by name, while the other two overloads read it from
    // the object. The object's type selects the overload in bindOwner.
    return userIdentity(client, owner);
}
std::optional<OwnerIdentity> identityOf(qvlink::IClient&, const QString&,
                                        qvlink::IReportGroupInfo& group)
{
    return groupIdentity(group);
}
std::optional<OwnerIdentity> identityOf(qvlink::IClient&, const QString&,
                                        qvlink::IReportProfileInfo& profile)
{
    return profileIdentity(profile);
}

// The hooks refer to functions the caller owns, so assigning through the const parameter fills the
// caller's binding. When the lookup fails, its status is returned and the hooks are left as they
// were.
template <class I>
std::int32_t bindOwner(qvlink::IClient& client, const QString& owner,
                       win::HRESULT (qvlink::IClient::*get)(com::BSTR, com::VARIANT*,
                                                            std::int32_t*),
                       const OwnerMembers<I>& m, const MembershipHooks& out)
{
    com::ComPtr<I> object;
    const std::int32_t status = lookUpOwner(client, owner, get, object);
    if (status != 0) return status;
    // Read before any move of the dialog's reaches the object.
    if (out.identity) *out.identity = identityOf(client, owner, *object);
    // Captures the object by value, so that the calls outlive this function.
    const auto call = [object](auto member) {
        return [object, member](const QString& name) {
            return serverCall(object, member, toBstr(name).get());
        };
    };
    out.assign = call(m.assign);
    out.unassign = call(m.unassign);
    // Binding sends no update; that happens when the traits' write calls this.
    out.update = [object] { return recordWrite(object, &I::Update); };
    out.first = [object, f = m.first](com::VARIANT* n) { return serverCall(object, f, n); };
    out.next = [object, f = m.next](com::VARIANT* n) { return serverCall(object, f, n); };
    return 0;
}

} // namespace

std::int32_t bindMembership(qvlink::IClient& client, MembershipKind kind, const QString& owner,
                            const MembershipHooks& bound)
{
    using UserInfo = qvlink::IUserProfileInfo;
    using GroupInfo = qvlink::IReportGroupInfo;
    using ProfileInfo = qvlink::IReportProfileInfo;
    switch (kind) {
    case MembershipKind::UserGroups:
        return bindOwner<UserInfo>(client, owner, &qvlink::IClient::GetUserProfileInfo,
                                   {&UserInfo::AssignReportGroup, &UserInfo::UnassignReportGroup,
                                    &UserInfo::GetFirstGroupName, &UserInfo::GetNextGroupName},
                                   bound);
    case MembershipKind::GroupUsers:
        return bindOwner<GroupInfo>(client, owner, &qvlink::IClient::GetReportGroupInfo,
                                    {&GroupInfo::AssignUser, &GroupInfo::UnassignUser,
                                     &GroupInfo::GetFirstUserID, &GroupInfo::GetNextUserID},
                                    bound);
    // Leaves the switch for the return below it, so that every path through the function returns a
    // status.
    case MembershipKind::ProfileGroups: break;
    }
    return bindOwner<ProfileInfo>(client, owner, &qvlink::IClient::GetReportProfileInfo,
                                  {&ProfileInfo::AssignReportGroup,
                                   &ProfileInfo::UnassignReportGroup,
                                   &ProfileInfo::GetFirstGroupName, &ProfileInfo::GetNextGroupName},
                                  bound);
}

namespace membership {

std::optional<QStringList> read(MembershipBound& bound)
{
    return readNames(bound.first, bound.next);
}

ServerResult assign(MembershipBound& bound, const QString& name)
{
    return bound.assign(name);
}

ServerResult unassign(MembershipBound& bound, const QString& name)
{
    return bound.unassign(name);
}

} // namespace membership

ServerRecord<OwnedNames> MembershipTraits::read(Context& context, const Key& key)
{
    // The old binding goes first: if this read fails, a later write finds none and stops, instead
    // of moving names on an object from an earlier read.
    context.bound.reset();
    auto bound = std::make_shared<MembershipBound>();
    std::optional<OwnerIdentity> identity;
    // Names and identity must both arrive, or the new binding is dropped. The identity is a local
    // that is filled during the bind call; the bound calls do not keep its address.
    if (context.bind(context.client, {bound->assign, bound->unassign, bound->update, bound->first,
                                      bound->next, &identity}) == 0)
        if (std::optional<QStringList> names = listOf(key).read(*bound); names && identity) {
            context.bound = bound;
            return {Listing::Listed, OwnedNames{std::move(*names), std::move(*identity)},
                    QString()};
        }
    // Decides what a failed read means. Missing is passed on, but an owner that is still listed
    // gives Unknown, since it exists and just its names could not be read.
    const Listing owner = context.owner(context.client);
    return {owner == Listing::Missing ? Listing::Missing : Listing::Unknown, std::nullopt,
            context.failure};
}

ServerResult MembershipTraits::write(Context& context, const Key& key, const Record& record)
{
    // The store writes only after its read bound the owner's object.
    if (!context.bound) return ServerResult(win::E_POINTER);
    MembershipBound& bound = *context.bound;
    const MemberList<MembershipBound>& list = listOf(key);
    // The names are taken again from the bound object, so the moves start from what it holds now.
    // If it holds A and B and the record says B and C, A has to go and C has to come.
    const std::optional<QStringList> stored = list.read(bound);
    if (!stored) return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    // A failed move returns before the update, so a list moved only in part is not sent.
    if (ServerResult moved = writeMembers(bound, list, *stored, record.names); moved.failed())
        return moved;
    return bound.update();
}

} // namespace desk
