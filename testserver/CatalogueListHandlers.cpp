// The catalogue's lists on the logon port: report groups, profiles, versions, users,
// master indexes, import profiles, archive groups, departments and import file names,
// paged as the protocol says.
#include "testserver/CatalogueHandlers.h"

#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueRecords.h"
#include "testserver/Families.h"
#include "testserver/Statuses.h"

#include "qvlink/core/transport/ReplyFrame.h"

#include <fnmatch.h>

#include <algorithm>

namespace testserver {

namespace cataloguerq {

namespace {

// ---- report groups and profiles ----

Reply groupNames(RequestContext& ctx, const std::vector<const ReportGroup*>& groups,
                 const ListArgs& a)
{
    const auto pos = namePage(
        groups, [](const ReportGroup* g) { return g->name; }, a.start, a.forward, true, a.count);
    return recordList(ctx, records::kGroup, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          w.text(at, records::kGroup, groups[pos[i]]->name);
                      });
}

Reply reportGroups(RequestContext& ctx, WireReader& r)
{
    const auto a = listArgs(r, 0, 9, 9, 13, records::kGroup);
    if (!a) return refuse(ctx, status::Malformed);
    const std::string user = r.text(17, 9);
    std::vector<const ReportGroup*> groups;
    for (const ReportGroup& g : ctx.server.catalogue.reportGroups)
        if (user.empty() || std::binary_search(g.users.begin(), g.users.end(), user))
            groups.push_back(&g);
    return groupNames(ctx, groups, *a);
}

Reply groupsOfProfile(RequestContext& ctx, WireReader& r)
{
    const auto a = listArgs(r, 0, 9, 9, 13, records::kGroup);
    if (!a) return refuse(ctx, status::Malformed);
    const std::string profile = r.text(17, 8);
    if (findProfile(ctx.server.catalogue, profile) == nullptr) return refuse(ctx, status::NotFound);
    std::vector<const ReportGroup*> groups;
    for (const ReportGroup& g : ctx.server.catalogue.reportGroups)
        if (std::binary_search(g.profiles.begin(), g.profiles.end(), profile)) groups.push_back(&g);
    return groupNames(ctx, groups, *a);
}

// A page of a profile list kept ready, each record copied as it stands. A forward page is
// one run of the list, copied whole where the reply is written: only where it starts is
// looked up, and the reply is not zeroed first.
Reply profilePage(RequestContext& ctx, const ProfileList& list, const ListArgs& a)
{
    const auto name = [](const std::string& n) -> const std::string& { return n; };
    if (a.forward) {
        const PageRun run = forwardNameRun(list.names, name, a.start, true, a.count);
        return recordListOf(ctx, records::kProfile, list.recordsAt(run.first, run.count));
    }
    const auto pos = namePage(list.names, name, a.start, a.forward, true, a.count);
    return recordList(
        ctx, records::kProfile, pos.size(),
        [&](WireWriter& w, std::size_t at, std::size_t i) { w.bytes(at, list.recordsAt(pos[i])); });
}

Reply reportProfiles(RequestContext& ctx, WireReader& r)
{
    const std::string group = r.text(0, 9);
    const auto a = listArgs(r, 9, 8, 17, 21, records::kProfile);
    if (!a) return refuse(ctx, status::Malformed);
    const Catalogue& c = ctx.server.catalogue;
    // A user is listed only the profiles it may open, those of its report groups (of the
    // group named, when it is one of them): a profile listed is one whose versions the
    // server then gives it. An administrator is listed every one.
    const User* reader = c.findUser(ctx.connection.userId);
    const bool everyProfile = reader == nullptr || reader->authority <= 2;
    if (group.empty())
        return profilePage(ctx,
                           everyProfile ? ctx.server.profileLists.all(c)
                                        : ctx.server.profileLists.ofUser(c, reader->id, nullptr),
                           *a);
    const ReportGroup* g = findReportGroup(c, group);
    if (g == nullptr) return refuse(ctx, status::NotFound);
    return profilePage(ctx,
                       everyProfile ? ctx.server.profileLists.group(c, *g)
                                    : ctx.server.profileLists.ofUser(c, reader->id, g),
                       *a);
}

// The profiles of a group the user belongs to; with no group, of every group of the user.
Reply profilesForUser(RequestContext& ctx, WireReader& r)
{
    const std::string user = r.text(0, 9);
    const std::string group = r.text(9, 9);
    const auto a = listArgs(r, 18, 8, 26, 30, records::kProfile);
    if (!a) return refuse(ctx, status::Malformed);
    const Catalogue& c = ctx.server.catalogue;
    if (c.findUser(user) == nullptr) return refuse(ctx, status::NotFound);
    const ReportGroup* named = group.empty() ? nullptr : findReportGroup(c, group);
    if (!group.empty() && named == nullptr) return refuse(ctx, status::NotFound);
    return profilePage(ctx, ctx.server.profileLists.ofUser(c, user, named), *a);
}

Reply versions(RequestContext& ctx, WireReader& r)
{
    const std::string profile = r.text(0, 8);
    const std::uint32_t start = r.u32(8);
    const auto forward = forwardOf(r.i32(12));
    const auto count = pageCount(r.i32(16), records::kVersion);
    if (!forward || !count) return refuse(ctx, status::Malformed);
    const Profile* p = findProfile(ctx.server.catalogue, profile);
    if (p == nullptr) return refuse(ctx, status::NotFound);
    const auto pos =
        pagePositions(p->versions, PageQuery{true, *forward, true, *count}, [&](const Version& v) {
            return v.number < start ? -1 : v.number == start ? 0 : 1;
        });
    return recordList(ctx, records::kVersion, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          records::version(w, at, p->name, p->versions[pos[i]]);
                      });
}

// ---- users ----

// A page of a group's users (ids the catalogue no longer holds are passed over), or of every
// user for an empty group, in id order: the page starts where its start id falls in the
// sorted list, so a page costs its own entries, not the whole list.
std::optional<std::vector<const User*>> userPage(const Catalogue& c, const std::string& group,
                                                 const std::string& start, std::size_t count)
{
    std::vector<const User*> page;
    if (group.empty()) {
        for (const std::size_t i : namePage(
                 c.users, [](const User& u) -> const std::string& { return u.id; }, start, true,
                 true, count))
            page.push_back(&c.users[i]);
        return page;
    }
    const ReportGroup* g = findReportGroup(c, group);
    if (g == nullptr) return std::nullopt;
    const auto& ids = g->users;
    auto at = start.empty() ? ids.begin() : std::lower_bound(ids.begin(), ids.end(), start);
    for (; at != ids.end() && page.size() < count; ++at)
        if (const User* u = c.findUser(*at)) page.push_back(u);
    return page;
}

Reply userList(RequestContext& ctx, WireReader& r, bool withNames)
{
    const std::string group = r.text(0, 9);
    const std::string start = r.text(9, 9);
    const std::size_t recordSize = withNames ? records::kUserIdName : 9;
    const auto count = pageCount(r.i32(18), recordSize);
    if (!count) return refuse(ctx, status::Malformed);
    const auto users = userPage(ctx.server.catalogue, group, start, *count);
    if (!users) return refuse(ctx, status::NotFound);
    return recordList(ctx, recordSize, users->size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          const User* u = (*users)[i];
                          w.text(at, 9, u->id);
                          if (withNames) w.text(at + 9, 51, u->name);
                      });
}

Reply userIds(RequestContext& ctx, WireReader& r)
{
    return userList(ctx, r, false);
}
Reply userIdNames(RequestContext& ctx, WireReader& r)
{
    return userList(ctx, r, true);
}

// ---- name lists ----
Reply masterIndexes(RequestContext& ctx, WireReader& r)
{
    const auto a = listArgs(r, 0, 9, 9, 13, 9);
    if (!a) return refuse(ctx, status::Malformed);
    return names(
        ctx, ctx.server.catalogue.masterIndexes, [](const MasterIndex& m) { return m.name; }, *a,
        9);
}

Reply importProfiles(RequestContext& ctx, WireReader& r)
{
    const auto a = listArgs(r, 0, 9, 9, 13, 9);
    if (!a) return refuse(ctx, status::Malformed);
    return names(
        ctx, ctx.server.catalogue.importProfiles, [](const ImportProfile& p) { return p.name; }, *a,
        9);
}

// Archive groups and departments: text blocks, from just after the start name.
Reply textList(RequestContext& ctx, WireReader& r, const std::vector<std::string>& sorted,
               std::size_t startWidth)
{
    const auto a = listArgs(r, 0, startWidth, startWidth, startWidth + 4, startWidth);
    if (!a) return refuse(ctx, status::Malformed);
    const auto pos = namePage(sorted, text, a->start, a->forward, false, a->count);
    std::vector<const std::string*> texts;
    for (const std::size_t i : pos)
        texts.push_back(&sorted[i]);
    return textBlock(ctx, texts);
}

Reply archiveGroups(RequestContext& ctx, WireReader& r)
{
    return textList(ctx, r, ctx.server.catalogue.archiveGroups, 12);
}

Reply departments(RequestContext& ctx, WireReader& r)
{
    return textList(ctx, r, ctx.server.catalogue.departments, 21);
}

Reply importFileNames(RequestContext& ctx, WireReader& r)
{
    const std::string mask = r.text(0, 255);
    std::vector<const std::string*> texts;
    for (const std::string& name : ctx.server.catalogue.importFiles)
        if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) texts.push_back(&name);
    return textBlock(ctx, texts);
}

using namespace readers;

// Every user is shown the lists of profiles (by group, and a profile's groups), master
// indexes and users; the versions of a profile, and what a user holds, only to whoever may
// read them.
constexpr Entry kEntries[] = {
    {kGroups, 26, &reportGroups, &ownerAtOrEveryone<17, 9>},
    {kProfiles, 25, &reportProfiles, &everyone},
    {kProfilesForUser, 34, &profilesForUser, &ownerAtOrEveryone<0, 9>},
    {kVersions, 20, &versions, &profileAt<0, 8>},
    {kMasterIndexes, 17, &masterIndexes, &everyone},
    {kUserIds, 22, &userIds, &everyone},
    {kUserIdNames, 22, &userIdNames, &everyone},
    {kImportProfiles, 17, &importProfiles, &administrators},
    {kGroupsOfProfile, 25, &groupsOfProfile, &everyone},
    {kArchiveGroups, 20, &archiveGroups, &everyone},
    {kDepartments, 29, &departments, &everyone},
    {kImportFiles, 255, &importFileNames, &administrators},
};

} // namespace

} // namespace cataloguerq

void addCatalogueListHandlers(HandlerTable& table)
{
    // Lists only: none of them changes the catalogue.
    cataloguerq::addEntries(table, cataloguerq::kEntries, Access::Reads);
}

} // namespace testserver
