// The security requests on the logon port: security and supervisor groups with their
// members, and supervisor assignments. Only administrators may make them, and only a system
// administrator changes the groups.
//
// A group nobody has saved yet has no members: its member list is empty rather than
// refused, so that a client can read, fill and save a new group.
#include "testserver/AdministrationGuard.h"
#include "testserver/CatalogueHandlers.h"
#include "testserver/Families.h"
#include "testserver/SecurityCatalogue.h"
#include "testserver/Statuses.h"
#include "testserver/TextCursor.h"

#include <algorithm>

namespace testserver {

namespace securityrq {

// The server's own numbers, written apart from the client's.
inline constexpr std::uint8_t kSecurityGroups = 130;
inline constexpr std::uint8_t kSupervisorGroups = 131;
inline constexpr std::uint8_t kSecurityMembers = 132;
inline constexpr std::uint8_t kSupervisorMembers = 133;
inline constexpr std::uint8_t kUpdateSecurityGroup = 134;
inline constexpr std::uint8_t kUpdateSupervisorGroup = 135;
inline constexpr std::uint8_t kDeleteSecurityGroup = 136;
inline constexpr std::uint8_t kDeleteSupervisorGroup = 137;
inline constexpr std::uint8_t kSupervisedUsers = 144;
inline constexpr std::uint8_t kAssign = 145;
inline constexpr std::uint8_t kUnassign = 146;

namespace {

using cataloguerq::ok;
using cataloguerq::refuse;
using qvlink::WireReader;
using qvlink::WireWriter;

constexpr std::size_t kIdWidth = 9;
constexpr std::size_t kGroupSlots = 1000;
constexpr std::size_t kGroupNames = 2;                                    // after the count
constexpr std::size_t kGroupDescriptions = kGroupNames + 9 * kGroupSlots; // 9006 in the reply

std::vector<AccessGroup>& groupsOf(RequestContext& ctx, bool supervisor)
{
    auto& s = ctx.server.catalogue.security;
    return supervisor ? s.supervisorGroups : s.securityGroups;
}

Reply groupList(RequestContext& ctx, WireReader& r, bool supervisor)
{
    const std::string start = r.text(0, 9);
    const auto forward = cataloguerq::forwardOf(r.i32(9));
    const std::int32_t asked = r.i32(13);
    if (!forward || asked < 0) return refuse(ctx, status::Malformed);
    const auto& groups = groupsOf(ctx, supervisor);
    const auto pos = cataloguerq::namePage(
        groups, [](const AccessGroup& g) { return g.name; }, start, *forward, true,
        std::min<std::size_t>(static_cast<std::size_t>(asked), kGroupSlots));
    // Every slot is sent, used or not, as the reply is laid out.
    WireWriter w(kGroupDescriptions + 31 * kGroupSlots);
    w.u16(0, static_cast<std::uint16_t>(pos.size()));
    for (std::size_t i = 0; i < pos.size(); ++i) {
        w.text(kGroupNames + i * 9, 9, groups[pos[i]].name);
        w.text(kGroupDescriptions + i * 31, 31, groups[pos[i]].description);
    }
    return ok(ctx, w.data());
}

Reply idPage(RequestContext& ctx, WireReader& r, const std::vector<std::string>* ids)
{
    const auto a = cataloguerq::listArgs(r, 9, 9, 18, 22, kIdWidth);
    if (!a) return refuse(ctx, status::Malformed);
    static const std::vector<std::string> none;
    return cataloguerq::names(
        ctx, ids == nullptr ? none : *ids, [](const std::string& id) { return id; }, *a, kIdWidth);
}

Reply members(RequestContext& ctx, WireReader& r, bool supervisor)
{
    const AccessGroup* g = findGroup(groupsOf(ctx, supervisor), r.text(0, 9));
    return idPage(ctx, r, g == nullptr ? nullptr : &g->members);
}

Supervision* findSupervision(RequestContext& ctx, std::string_view supervisor)
{
    auto& list = ctx.server.catalogue.security.supervisions;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const Supervision& s) { return s.supervisor == supervisor; });
    return at == list.end() ? nullptr : &*at;
}

Reply updateGroup(RequestContext& ctx, WireReader&, bool supervisor)
{
    TextCursor c(ctx.request.fields());
    const auto name = c.text(8);
    const auto description = c.text(30);
    const auto count = c.i32();
    if (!name || name->empty() || !description || !count || *count < 0)
        return refuse(ctx, status::Malformed);
    std::vector<std::string> ids;
    for (std::int32_t i = 0; i < *count; ++i) {
        const auto id = c.text(8);
        if (!id || id->empty()) return refuse(ctx, status::Malformed);
        ids.push_back(*id);
    }
    if (!c.atEnd()) return refuse(ctx, status::Malformed);
    // Members are users the server holds: a member naming nobody would pass to whoever is
    // created later under that id.
    for (const std::string& id : ids)
        if (ctx.server.catalogue.findUser(id) == nullptr) return refuse(ctx, status::NotFound);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    auto& groups = groupsOf(ctx, supervisor);
    AccessGroup* g = findGroup(groups, *name);
    if (g == nullptr) {
        // A new group's name is no user id: the group would take on the user's access rules
        // and supervisions, which are named alike.
        if (ctx.server.catalogue.findUser(*name) != nullptr)
            return refuse(ctx, status::AlreadyExists);
        const auto at =
            std::lower_bound(groups.begin(), groups.end(), *name,
                             [](const AccessGroup& e, const std::string& n) { return e.name < n; });
        g = &*groups.insert(at, AccessGroup{*name, {}, {}});
    }
    g->description = *description;
    g->members = std::move(ids);
    return ok(ctx, {});
}

// The group takes its access with it, so that a new group made later under its name starts
// with none of it.
Reply deleteGroup(RequestContext& ctx, WireReader& r, bool supervisor)
{
    auto& groups = groupsOf(ctx, supervisor);
    const std::string name = r.text(0, 9);
    const AccessGroup* g = findGroup(groups, name);
    if (g == nullptr) return refuse(ctx, status::NotFound);
    groups.erase(groups.begin() + (g - groups.data()));
    const bool userOfName = ctx.server.catalogue.findUser(name) != nullptr;
    SecurityCatalogue& s = ctx.server.catalogue.security;
    if (supervisor)
        forgetUserAccessGroup(s, name, userOfName);
    else
        forgetPageAccessGroup(s, name, userOfName);
    return ok(ctx, {});
}

Reply supervisedUsers(RequestContext& ctx, WireReader& r)
{
    const Supervision* s = findSupervision(ctx, r.text(0, 9));
    return idPage(ctx, r, s == nullptr ? nullptr : &s->users);
}

// Who inherits whose access: a department administrator decides it only between users of
// its own department (never for itself), a system administrator for every user and group.
bool mayInherit(RequestContext& ctx, const std::string& supervisor, const std::string& user)
{
    return admin::administersName(ctx, supervisor) && admin::administersName(ctx, user);
}

// A supervisor is a user or a user access group; whom it supervises, a user or a page
// access group.
bool knownSupervisor(RequestContext& ctx, const std::string& name)
{
    return ctx.server.catalogue.findUser(name) != nullptr ||
           findGroup(ctx.server.catalogue.security.supervisorGroups, name) != nullptr;
}

bool knownSupervised(RequestContext& ctx, const std::string& name)
{
    return ctx.server.catalogue.findUser(name) != nullptr ||
           findGroup(ctx.server.catalogue.security.securityGroups, name) != nullptr;
}

Reply assign(RequestContext& ctx, WireReader& r)
{
    const std::string supervisor = r.text(0, 9);
    const std::string user = r.text(9, 9);
    if (supervisor.empty() || user.empty()) return refuse(ctx, status::Malformed);
    if (!mayInherit(ctx, supervisor, user)) return refuse(ctx, status::NotAuthorised);
    // Both ends must be held: a supervision naming nobody would pass to whoever is created
    // later under that name.
    if (!knownSupervisor(ctx, supervisor) || !knownSupervised(ctx, user))
        return refuse(ctx, status::NotFound);
    Supervision* s = findSupervision(ctx, supervisor);
    if (s == nullptr) {
        auto& list = ctx.server.catalogue.security.supervisions;
        s = &list.emplace_back(Supervision{supervisor, {}});
    }
    insertSorted(s->users, user);
    return ok(ctx, {});
}

Reply unassign(RequestContext& ctx, WireReader& r)
{
    const std::string supervisor = r.text(0, 9);
    const std::string user = r.text(9, 9);
    if (!mayInherit(ctx, supervisor, user)) return refuse(ctx, status::NotAuthorised);
    Supervision* s = findSupervision(ctx, supervisor);
    if (s == nullptr) return refuse(ctx, status::NotFound);
    const auto at = std::find(s->users.begin(), s->users.end(), user);
    if (at == s->users.end()) return refuse(ctx, status::NotFound);
    s->users.erase(at);
    return ok(ctx, {});
}

template <bool Supervisor> Reply groupListOf(RequestContext& ctx, WireReader& r)
{
    return groupList(ctx, r, Supervisor);
}
template <bool Supervisor> Reply membersOf(RequestContext& ctx, WireReader& r)
{
    return members(ctx, r, Supervisor);
}
template <bool Supervisor> Reply deleteOf(RequestContext& ctx, WireReader& r)
{
    return deleteGroup(ctx, r, Supervisor);
}

template <bool Supervisor> Reply updateOf(RequestContext& ctx, WireReader& r)
{
    return updateGroup(ctx, r, Supervisor);
}

} // namespace

} // namespace securityrq

void addSecurityHandlers(HandlerTable& table)
{
    using namespace securityrq;
    static constexpr admin::Entry entries[] = {
        {kSecurityGroups, 17, &groupListOf<false>},
        {kSupervisorGroups, 17, &groupListOf<true>},
        {kSecurityMembers, 26, &membersOf<false>},
        {kSupervisorMembers, 26, &membersOf<true>},
        {kDeleteSecurityGroup, 9, &deleteOf<false>},
        {kDeleteSupervisorGroup, 9, &deleteOf<true>},
        {kSupervisedUsers, 26, &supervisedUsers},
        {kAssign, 18, &assign},
        {kUnassign, 18, &unassign},
        {kUpdateSecurityGroup, admin::kVariable, &updateOf<false>},
        {kUpdateSupervisorGroup, admin::kVariable, &updateOf<true>},
    };
    admin::addEntries(table, entries);
}

} // namespace testserver
