#include "desk/server/RecordStoreMembership.h"

#include "desk/server/AutomationText.h"
#include "desk/server/MadeAnewEvidence.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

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
    return win::FAILED(read.hr()) || read.istat() == 0 ? -1 : read.istat();
}

// The members of an owner's object that move and walk its names.
template <class I> struct OwnerMembers {
    win::HRESULT (I::*assign)(com::BSTR, std::int32_t*);
    win::HRESULT (I::*unassign)(com::BSTR, std::int32_t*);
    win::HRESULT (I::*first)(com::VARIANT*, std::int32_t*);
    win::HRESULT (I::*next)(com::VARIANT*, std::int32_t*);
};

template <class I>
std::int32_t bindOwner(qvlink::IClient& client, const QString& owner,
                       win::HRESULT (qvlink::IClient::*get)(com::BSTR, com::VARIANT*,
                                                            std::int32_t*),
                       const OwnerMembers<I>& m, const MembershipHooks& out)
{
    com::ComPtr<I> object;
    const std::int32_t status = lookUpOwner(client, owner, get, object);
    if (status != 0) return status;
    const auto call = [object](auto member) {
        return [object, member](const QString& name) {
            return serverCall(object, member, toBstr(name).get());
        };
    };
    out.assign = call(m.assign);
    out.unassign = call(m.unassign);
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
    case MembershipKind::ProfileGroups: break;
    }
    return bindOwner<ProfileInfo>(client, owner, &qvlink::IClient::GetReportProfileInfo,
                                  {&ProfileInfo::AssignReportGroup,
                                   &ProfileInfo::UnassignReportGroup,
                                   &ProfileInfo::GetFirstGroupName, &ProfileInfo::GetNextGroupName},
                                  bound);
}

Held<QStringList> MembershipTraits::read(Context& context, const Key&)
{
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
