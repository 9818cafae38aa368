// The catalogue requests on the logon port: lists of report groups, profiles, versions,
// master indexes, users, import profiles, archive groups and departments, paged as the
// protocol says; master index definitions, data and matches; index and report
// definitions and export templates of a profile; custom index information, scripts and
// matches; import file names, file existence and the form overlay pictures.
//
// Every request needs a logon on its connection and a payload of exactly its size.
// Record lists answer from the start key inclusive (a later page repeats the entry the
// client already has and the client skips it); text blocks and custom matches answer from
// just after it. No page holds more than the count asked or more than a reply can carry.
#include "testserver/CatalogRecords.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/Families.h"
#include "testserver/FileService.h"
#include "testserver/ReportConnection.h"
#include "testserver/SortedPage.h"
#include "testserver/Statuses.h"
#include "testserver/VersionIndex.h"

#include "qvlink/core/transport/ReplyFrame.h"
#include "qvlink/core/wire/WireWriter.h"

#include <fnmatch.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace testserver {

namespace {

using qvlink::WireReader;
using qvlink::WireWriter;

// Some opcodes share one body: 126 to 129, the three custom match requests, and the two that ask
// for custom index information. Those bodies read the opcode back from the request to tell which
// one they serve.
enum : std::uint8_t {
    kGroups = 70,
    kProfiles = 71,
    kVersions = 72,
    kMasterIndexes = 73,
    kMasterIndexDef = 74,
    kMasterMatches = 76,
    kIndexDefinitions = 77,
    kUserIds = 78,
    kImportProfiles = 92,
    kDownload = 106,
    kMasterData = 107,
    kFileExists = 110,
    kFileInformation = 111,
    kImportFiles = 115,
    kGroupsOfProfile = 119,
    kUserIdNames = 122,
    kArchiveGroups = 123,
    kDepartments = 124,
    kFirstData = 126,
    kNextData = 127,
    kLastData = 128,
    kPrevData = 129,
    kReportDefinition = 152,
    kExportTemplate = 155,
    kCustomMatches = 161,
    kCustomOfReport = 162,
    kCustomOfUser = 163,
    kCustomScript = 164,
    kProfilesForUser = 179,
    kCustomMatches2 = 186,
    kCustomMatches3 = 187,
};

// Compared with the type field of a file request, not with an opcode, although kDownload has the
// same number.
constexpr std::int32_t kOverlayType = 106;
constexpr std::size_t kCriteriaSlots = 20;
// A count above this is refused as malformed in masterDataAt, whereas pageCount cuts a large count
// down.
constexpr std::int32_t kMostKeys = 1000;

// A handler whose request has passed the common checks; it reads its fields from `r`.
using Body = Reply (*)(RequestContext& ctx, WireReader& r);

// One row of kEntries. The payload is the exact request size in bytes; guarded compares it before
// the body runs, which is why bodies read at fixed offsets without checking lengths themselves.
struct Entry {
    std::uint8_t opcode;
    std::size_t payload;
    Body body;
};

// The two download requests do not use this for their refusals, since they name the long frame
// form explicitly.
Reply refuse(RequestContext& ctx, std::uint16_t status)
{
    return Reply::final(ctx.request.opcode, status);
}

Reply ok(RequestContext& ctx, std::string_view body)
{
    return Reply::final(ctx.request.opcode, status::Ok, body);
}

// An identity function, so that sorted lists of plain strings can go through namePage and names,
// which expect a callable that yields the name of an element.
std::string text(const std::string& s)
{
    return s;
}

// A record list: the count, then the records, each written by `write`.
template <class Write>
Reply recordList(RequestContext& ctx, std::size_t recordSize, std::size_t count, Write write)
{
    // Record i starts at 2 + i * recordSize: three records of 9 bytes start at 2, 11 and 20 and
    // make a body of 29 bytes. The callback must keep its writes within its own record.
    WireWriter w(2 + count * recordSize);
    w.u16(0, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        write(w, 2 + i * recordSize, i);
    return ok(ctx, w.data());
}

// A text block: the byte count, then NUL-terminated texts.
Reply textBlock(RequestContext& ctx, const std::vector<const std::string*>& texts)
{
    // The size counts the NULs: "AB" and "C" make a block of 5 bytes, sent after the 4-byte size
    // as 9 bytes in all. With no texts the body is just a size of zero.
    std::string block;
    for (const std::string* t : texts)
        block.append(*t).push_back('\0');
    WireWriter w(4);
    w.u32(0, static_cast<std::uint32_t>(block.size()));
    return ok(ctx, w.data() + block);
}

// The count asked, bounded by what one reply can carry.
std::optional<std::size_t> pageCount(std::int32_t asked, std::size_t recordSize,
                                     std::size_t head = 6)
{
    // Tested before the cast below, because a negative count would turn into a huge unsigned one.
    if (asked < 1) return std::nullopt;
    // Whole records only, as the division rounds down. If 30 records fit, asking for 50 gives 30
    // and asking for 10 gives 10.
    const std::size_t fits = (qvlink::kShortReplyLimit - head) / recordSize;
    return std::min<std::size_t>(static_cast<std::size_t>(asked), fits);
}

// The wire value must be exactly 1 or 0; for anything else the callers answer Malformed rather
// than choose a direction.
std::optional<bool> forwardOf(std::int32_t direction)
{
    if (direction == 1) return true;
    if (direction == 0) return false;
    return std::nullopt;
}

int compareText(std::string_view a, std::string_view b)
{
    // compare may return any positive or negative number, so the result is brought to -1, 0 or 1.
    // The order is by byte value, and the lists being paged must be sorted the same way.
    return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

// A page of a sorted list of names by start name.
template <class Range, class NameOf>
std::vector<std::size_t> namePage(const Range& sorted, NameOf nameOf, const std::string& start,
                                  bool forward, bool inclusive, std::size_t count)
{
    // An empty start name means there is no start key, which the first member of the query tells
    // pagePositions. nameOf may return a temporary string, as it lives until compareText has
    // finished.
    return pagePositions(sorted, PageQuery{!start.empty(), forward, inclusive, count},
                         [&](const auto& e) { return compareText(nameOf(e), start); });
}

// Filled by listArgs once the request's fields have been checked, so count is then at least 1
// unless the record size leaves no room, and already bounded for one reply.
struct ListArgs {
    std::string start;
    bool forward = true;
    std::size_t count = 0;
};

// ---- report groups and profiles ----

Reply groupNames(RequestContext& ctx, const std::vector<const ReportGroup*>& groups,
                 const ListArgs& a)
{
    // The groups arrive as a filtered copy of the catalogue's list in its order, so that list must
    // be sorted by name for the paging to work.
    const auto pos = namePage(
        groups, [](const ReportGroup* g) { return g->name; }, a.start, a.forward, true, a.count);
    return recordList(ctx, records::kGroup, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          // pos holds positions in the filtered list, so record i is
                          // groups[pos[i]], not groups[i].
                          w.text(at, records::kGroup, groups[pos[i]]->name);
                      });
}

// Reads the three fields that the name lists share, at offsets that differ between requests. The
// record size must be the one the reply is later written with, or the page bound will not fit. A
// bad direction or count gives nullopt, which callers answer with Malformed.
std::optional<ListArgs> listArgs(WireReader& r, std::size_t startAt, std::size_t startWidth,
                                 std::size_t directionAt, std::size_t countAt,
                                 std::size_t recordSize)
{
    ListArgs a;
    a.start = r.text(startAt, startWidth);
    const auto forward = forwardOf(r.i32(directionAt));
    const auto count = pageCount(r.i32(countAt), recordSize);
    if (!forward || !count) return std::nullopt;
    a.forward = *forward;
    a.count = *count;
    return a;
}

// The 26 bytes are start name (9), direction (4), count (4) and user (9). An empty user lists the
// groups of everybody; a user found in no group gets an empty list, not a refusal.
Reply reportGroups(RequestContext& ctx, WireReader& r)
{
    const auto a = listArgs(r, 0, 9, 9, 13, records::kGroup);
    if (!a) return refuse(ctx, status::Malformed);
    const std::string user = r.text(17, 9);
    std::vector<const ReportGroup*> groups;
    // The binary search needs each group's users to be kept sorted.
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
    // An unknown profile is refused, while a known one that belongs to no group falls through to
    // an empty list with status Ok.
    if (findProfile(ctx.server.catalogue, profile) == nullptr) return refuse(ctx, status::NotFound);
    std::vector<const ReportGroup*> groups;
    // The same rule as for users: each group's profile names must be sorted.
    for (const ReportGroup& g : ctx.server.catalogue.reportGroups)
        if (std::binary_search(g.profiles.begin(), g.profiles.end(), profile)) groups.push_back(&g);
    return groupNames(ctx, groups, *a);
}

// Profiles listed by their sorted names; a name the catalogue lacks shows no description.
Reply profileList(RequestContext& ctx, const std::vector<std::string>& names, const ListArgs& a)
{
    // The page is chosen on the names alone; the catalogue is consulted only for the records that
    // are sent.
    const auto pos = namePage(
        names, [](const std::string& n) { return n; }, a.start, a.forward, true, a.count);
    // A page's names mostly stand side by side in the catalogue too: try the neighbours of
    // the last one found before searching.
    const auto& profiles = ctx.server.catalogue.profiles;
    // Carries the profile found for one record over to the next, so the shortcut depends on the
    // records being written in order.
    const Profile* last = nullptr;
    const auto lookUp = [&](const std::string& name) -> const Profile* {
        if (last != nullptr) {
            // The subtraction is valid only because findProfile yields a pointer to an element of
            // this same vector. If it ever returned a copy, this would have to change.
            const auto at = static_cast<std::size_t>(last - profiles.data());
            // With the last profile at position 4, position 5 is tried first and then 3; the
            // bounds tests keep both inside the vector.
            if (at + 1 < profiles.size() && profiles[at + 1].name == name) return &profiles[at + 1];
            if (at > 0 && profiles[at - 1].name == name) return &profiles[at - 1];
        }
        return findProfile(ctx.server.catalogue, name);
    };
    return recordList(ctx, records::kProfile, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          const std::string& name = names[pos[i]];
                          // A name that is not found leaves this null, so the next record goes
                          // straight to the full search.
                          last = lookUp(name);
                          w.text(at, 8, name);
                          if (last != nullptr) w.text(at + 8, 31, last->description);
                      });
}

// The catalogue's own vector is paged directly, so no name has to be looked up again. This needs
// the profiles to be sorted by name.
Reply allProfiles(RequestContext& ctx, const ListArgs& a)
{
    const auto& profiles = ctx.server.catalogue.profiles;
    const auto pos = namePage(
        profiles, [](const Profile& p) { return p.name; }, a.start, a.forward, true, a.count);
    return recordList(ctx, records::kProfile, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          records::profile(w, at, profiles[pos[i]]);
                      });
}

// The 25 bytes are group (9), start name (8), direction (4) and count (4). Bad fields are reported
// as Malformed before the group is looked up, so that status wins over NotFound.
Reply reportProfiles(RequestContext& ctx, WireReader& r)
{
    const std::string group = r.text(0, 9);
    const auto a = listArgs(r, 9, 8, 17, 21, records::kProfile);
    if (!a) return refuse(ctx, status::Malformed);
    if (group.empty()) return allProfiles(ctx, *a);
    const ReportGroup* g = findReportGroup(ctx.server.catalogue, group);
    if (g == nullptr) return refuse(ctx, status::NotFound);
    return profileList(ctx, g->profiles, *a);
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
    // Null here means either that no group was asked for or that the group is unknown; the next
    // line separates the two and refuses the second.
    const ReportGroup* named = group.empty() ? nullptr : findReportGroup(c, group);
    if (!group.empty() && named == nullptr) return refuse(ctx, status::NotFound);
    std::vector<std::string> names;
    for (const ReportGroup& g : c.reportGroups) {
        // Compares addresses, not names, so findReportGroup must point into this same list.
        if (named != nullptr && &g != named) continue;
        // Applies to a named group too: a user outside it gets an empty list with status Ok.
        if (!std::binary_search(g.users.begin(), g.users.end(), user)) continue;
        names.insert(names.end(), g.profiles.begin(), g.profiles.end());
    }
    // Groups are appended one after another and may share profiles, so the names must be sorted
    // before unique can drop repeats and before paging. Groups holding A, C and B, C give A, C, B,
    // C, then A, B, C.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return profileList(ctx, names, *a);
}

// The start number always takes part in the paging, because zero is treated as an ordinary number
// and not as a missing key. The versions of a profile must be in ascending order of number.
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
            // Compared rather than subtracted, since a difference of unsigned numbers would wrap.
            return v.number < start ? -1 : v.number == start ? 0 : 1;
        });
    return recordList(ctx, records::kVersion, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          records::version(w, at, p->name, p->versions[pos[i]]);
                      });
}

Reply indexDefinitions(RequestContext& ctx, WireReader& r)
{
    const Profile* p = findProfile(ctx.server.catalogue, r.text(0, 8));
    if (p == nullptr) return refuse(ctx, status::NotFound);
    // The request carries only a profile name, with no start or count, so every index of the
    // profile goes into one reply in stored order.
    return recordList(ctx, records::kIndexRecord, p->indexes.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          records::indexRecord(w, at, p->name, p->indexes[i]);
                      });
}

Reply reportDefinition(RequestContext& ctx, WireReader& r)
{
    const Profile* p = findProfile(ctx.server.catalogue, r.text(0, 8));
    if (p == nullptr) return refuse(ctx, status::NotFound);
    return ok(ctx, records::reportDefinitionBody(*p));
}

Reply exportTemplate(RequestContext& ctx, WireReader& r)
{
    const Profile* p = findProfile(ctx.server.catalogue, r.text(0, 8));
    const std::string name = r.text(8, 31);
    if (p == nullptr) return refuse(ctx, status::NotFound);
    // The name must match exactly, case included, and the first template that has it is sent.
    for (const ExportTemplateDef& t : p->exportTemplates)
        if (t.name == name) return ok(ctx, records::exportTemplate(p->name, t));
    return refuse(ctx, status::NotFound);
}

// ---- users ----

// The user ids of a group, or of every user for an empty group, in id order.
std::optional<std::vector<const User*>> usersOf(const Catalogue& c, const std::string& group)
{
    std::vector<const User*> users;
    if (group.empty()) {
        for (const User& u : c.users)
            users.push_back(&u);
        // Sorts pointers, which leaves the catalogue's own order of users untouched.
        std::sort(users.begin(), users.end(),
                  [](const User* a, const User* b) { return a->id < b->id; });
        return users;
    }
    const ReportGroup* g = findReportGroup(c, group);
    // nullopt stands for an unknown group, so that userList can refuse it; an empty vector is a
    // known group without listed users.
    if (g == nullptr) return std::nullopt;
    // Ids that the catalogue has no user for are dropped. The result keeps the group's own order,
    // which must therefore be sorted by id.
    for (const std::string& id : g->users)
        if (const User* u = c.findUser(id)) users.push_back(u);
    return users;
}

// Serves both user lists, whose requests have the same 22 bytes: group (9), start id (9) and count
// (4). There is no direction field, so the page always runs forward.
Reply userList(RequestContext& ctx, WireReader& r, bool withNames)
{
    const std::string group = r.text(0, 9);
    const std::string start = r.text(9, 9);
    // Chosen before the count is bounded, because fewer of the longer records fit in a reply.
    const std::size_t recordSize = withNames ? records::kUserIdName : 9;
    const auto count = pageCount(r.i32(18), recordSize);
    if (!count) return refuse(ctx, status::Malformed);
    const auto users = usersOf(ctx.server.catalogue, group);
    if (!users) return refuse(ctx, status::NotFound);
    const auto pos = namePage(
        *users, [](const User* u) { return u->id; }, start, true, true, *count);
    return recordList(ctx, recordSize, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          const User* u = (*users)[pos[i]];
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

template <class T, class NameOf>
Reply names(RequestContext& ctx, const std::vector<T>& sorted, NameOf nameOf, const ListArgs& a,
            std::size_t width)
{
    // nameOf supplies both the key to page by and the text to send, so the list must be sorted by
    // exactly what is shown. The width must match the record size that bounded the count.
    const auto pos = namePage(sorted, nameOf, a.start, a.forward, true, a.count);
    return recordList(ctx, width, pos.size(), [&](WireWriter& w, std::size_t at, std::size_t i) {
        w.text(at, width, nameOf(sorted[pos[i]]));
    });
}

Reply masterIndexes(RequestContext& ctx, WireReader& r)
{
    // The last 9 is the record size used to bound the count, and equals the width given to names
    // below.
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
    // The direction and count follow the start name, so their offsets move with its width: 12
    // gives 12 and 16 in a 20-byte payload, 21 gives 21 and 25 in one of 29. The width also serves
    // as the record size that bounds the page, although the texts are sent at their own lengths.
    const auto a = listArgs(r, 0, startWidth, startWidth, startWidth + 4, startWidth);
    if (!a) return refuse(ctx, status::Malformed);
    const auto pos = namePage(sorted, text, a->start, a->forward, false, a->count);
    // These point into the catalogue's list and need to last only until textBlock has copied the
    // texts.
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
    // Shell wildcards without regard to case, so *.txt finds REPORT.TXT. With no other flags set,
    // * also matches slashes and a leading dot. The names come in catalogue order and are not
    // paged.
    for (const std::string& name : ctx.server.catalogue.importFiles)
        if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) texts.push_back(&name);
    return textBlock(ctx, texts);
}

// ---- master indexes ----

Reply masterIndexDef(RequestContext& ctx, WireReader& r)
{
    const MasterIndex* m = findMasterIndex(ctx.server.catalogue, r.text(0, 9));
    const std::string profile = r.text(9, 8);
    const std::int32_t index = r.i32(17);
    if (m == nullptr) return refuse(ctx, status::NotFound);
    // Finds the first assignment at or after the given profile and index number. With (A,1),
    // (A,3), (B,1) a request for (A,2) starts at 1, and one past them all gives the list's size.
    // The assignments must be sorted by profile, then number.
    std::size_t first = 0;
    // With an empty profile the index number is ignored and the definition starts at its first
    // assignment.
    if (!profile.empty())
        while (first < m->assigned.size() &&
               std::tie(m->assigned[first].profile, m->assigned[first].indexNumber) <
                   std::tie(profile, index))
            ++first;
    return ok(ctx, records::masterIndexDefinition(*m, first));
}

// The 84 bytes are index id (9), key (51), profile (8), version, index number, direction and count
// (4 each). The middle three together form the start position within the hits of that key.
Reply masterMatches(RequestContext& ctx, WireReader& r)
{
    const MasterIndex* m = findMasterIndex(ctx.server.catalogue, r.text(0, 9));
    const std::string key = r.text(9, 51);
    const std::string profile = r.text(60, 8);
    const std::uint32_t version = r.u32(68);
    const std::int32_t index = r.i32(72);
    const auto forward = forwardOf(r.i32(76));
    const auto count = pageCount(r.i32(80), records::kMasterMatch);
    if (!forward || !count) return refuse(ctx, status::Malformed);
    if (m == nullptr) return refuse(ctx, status::NotFound);
    std::vector<const MasterIndexHit*> hits;
    // Keeps only hits on exactly this key, in stored order; among them they must already be sorted
    // by profile, version and index number for the paging below.
    for (const MasterIndexHit& h : m->hits)
        if (h.key == key) hits.push_back(&h);
    // An empty profile means no start position, and the version and index number sent with it are
    // then ignored.
    const auto pos = pagePositions(
        hits, PageQuery{!profile.empty(), *forward, true, *count}, [&](const MasterIndexHit* h) {
            // The tuple compares profile first, then version, then index number, so (A,2,3) comes
            // before (A,10,1).
            const auto a = std::tie(h->profile, h->version, h->indexNumber);
            const auto b = std::tie(profile, version, index);
            return a < b ? -1 : a == b ? 0 : 1;
        });
    const Catalogue& c = ctx.server.catalogue;
    return recordList(ctx, records::kMasterMatch, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          const MasterIndexHit& h = *hits[pos[i]];
                          w.i32(at, h.indexNumber);
                          const Profile* p = findProfile(c, h.profile);
                          // A hit may name a profile or version that the catalogue lacks; it still
                          // gets a record, so the page keeps its count.
                          const Version* v = p == nullptr ? nullptr : findVersion(*p, h.version);
                          // A copy, so that setting the number does not touch the catalogue. For a
                          // missing version, this default value plus the hit's number is what the
                          // client sees.
                          Version shown = v != nullptr ? *v : Version{};
                          shown.number = h.version;
                          records::version(w, at + 4, h.profile, shown);
                      });
}

// Pages by a start key sent in each request and keeps nothing between calls, unlike masterDataAt,
// which remembers its place on the connection.
Reply masterData(RequestContext& ctx, WireReader& r)
{
    const MasterIndex* m = findMasterIndex(ctx.server.catalogue, r.text(0, 9));
    const std::string start = r.text(9, 51);
    const auto forward = forwardOf(r.i32(60));
    const auto count = pageCount(r.i32(64), records::kMasterKey);
    if (!forward || !count) return refuse(ctx, status::Malformed);
    if (m == nullptr) return refuse(ctx, status::NotFound);
    return names(ctx, m->keys, text, ListArgs{start, *forward, *count}, records::kMasterKey);
}

// Where the master index data requests 126 to 129 stand for a connection.
struct MasterDataCursor {
    // The master index that the keys below came from; a request for another one makes masterDataAt
    // collect them afresh.
    std::string index;
    std::vector<std::string> keys; // the keys that met the criteria of the first page
    // The page last sent is the half-open range from first to end within keys, and both stay at or
    // below its size.
    std::size_t first = 0;
    std::size_t end = 0;
};

// A key split into the master index's fields, in their order, for the criteria.
IndexEntry keyEntry(const MasterIndex& m, const std::string& key)
{
    IndexEntry e;
    e.value = key;
    std::size_t at = 0;
    for (const MasterIndexField& f : m.fields) {
        // A negative length counts as zero, since the cast would otherwise make it enormous.
        const std::size_t length = static_cast<std::size_t>(std::max(f.length, 0));
        // substr throws when it starts beyond the end, so a short key yields empty pieces instead.
        // With fields of 2, 4 and 3, the key ABC splits into AB, C and an empty piece.
        e.pieces.push_back(at < key.size() ? key.substr(at, length) : std::string());
        at += length;
    }
    // An index without fields is matched on its whole key as a single piece.
    if (e.pieces.empty()) e.pieces.push_back(key);
    return e;
}

Reply masterDataAt(RequestContext& ctx, WireReader& r)
{
    const std::uint8_t op = ctx.request.opcode;
    const std::string id = r.text(0, 9);
    const std::uint16_t count = r.u16(9);
    const auto criteria = readCriteria(ctx.request, 11, 13, kCriteriaSlots);
    // Done before the cursor is touched, so a malformed request leaves the connection's place as
    // it was.
    if (count < 1 || count > kMostKeys || !criteria) return refuse(ctx, status::Malformed);
    const MasterIndex* m = findMasterIndex(ctx.server.catalogue, id);
    if (m == nullptr) return refuse(ctx, status::NotFound);

    // A reference to the connection's own cursor, so what is changed here is still there at the
    // next request.
    auto& cursor = ctx.connection.get<MasterDataCursor>();
    // The first and last page requests collect the keys anew. Next and previous go on with the
    // stored keys, and the criteria they send have no effect unless the index differs.
    if (op == kFirstData || op == kLastData || cursor.index != id) {
        // Also puts the range back to 0, 0, so that after a change of index a next request gives
        // the first page and a previous one an empty page.
        cursor = MasterDataCursor{id, {}, 0, 0};
        for (const std::string& key : m->keys)
            if (VersionIndex::matches(keyEntry(*m, key), *criteria)) cursor.keys.push_back(key);
    }
    const std::size_t size = cursor.keys.size();
    switch (op) {
    // With 25 keys and a count of 10, first gives 0 to 10, then next gives 10 to 20, 20 to 25, and
    // 25 to 25, which is an empty page.
    case kFirstData:
        cursor.first = 0;
        cursor.end = std::min<std::size_t>(count, size);
        break;
    case kNextData:
        cursor.first = cursor.end;
        cursor.end = std::min<std::size_t>(cursor.first + count, size);
        break;
    case kLastData:
        cursor.end = size;
        // Comparing before subtracting keeps the unsigned result from wrapping when there are
        // fewer keys than asked: 25 keys and a count of 10 give 15, 6 keys give 0.
        cursor.first = size > count ? size - count : 0;
        break;
    default: // previous page
        // The new page ends where the old one began. From 20 to 25 a count of 10 gives 10 to 20;
        // from 4 to 14 it gives the short page 0 to 4, and after that an empty one.
        cursor.end = cursor.first;
        cursor.first = cursor.end > count ? cursor.end - count : 0;
        break;
    }
    return recordList(ctx, records::kMasterKey, cursor.end - cursor.first,
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          w.text(at, records::kMasterKey, cursor.keys[cursor.first + i]);
                      });
}

// ---- custom indexes ----

Reply customInfo(RequestContext& ctx, WireReader& r)
{
    const std::string key = r.text(0, 64);
    // The key is a profile or a user name depending on the opcode; the rest of the work is the
    // same for both.
    const bool ofReport = ctx.request.opcode == kCustomOfReport;
    // The first custom index that lists the key as an owner is the one sent, so the catalogue's
    // order decides when several do.
    for (const CustomIndex& x : ctx.server.catalogue.customIndexes) {
        const auto& owners = ofReport ? x.profiles : x.users;
        if (std::find(owners.begin(), owners.end(), key) == owners.end()) continue;
        // 580 bytes in all, with the parts at 0, 4, 132, 260 and 452. A change to one width moves
        // every offset after it.
        WireWriter w(4 + 128 + 128 + 192 + 128);
        w.i32(0, x.id);
        w.text(4, 128, x.description);
        w.text(132, 128, x.tableName);
        w.text(260, 192, x.fieldDefinitions);
        w.text(452, 128, x.orderBy);
        return ok(ctx, w.data());
    }
    return refuse(ctx, status::NotFound);
}

Reply customScript(RequestContext& ctx, WireReader& r)
{
    const CustomIndex* x = findCustomIndex(ctx.server.catalogue, r.i32(0));
    // Refused in the long form here as well, matching the one guarded uses for this opcode.
    if (x == nullptr)
        return Reply::final(kCustomScript, status::NotFound, {}, qvlink::FrameForm::Long);
    return downloadReply(kCustomScript, x->script);
}

// The search terms of a custom index query: the criteria text split at " AND "; a row
// matches when its results hold every term. This server's own reading of the text.
bool meetsCriteria(const CustomMatch& m, std::string_view criteria)
{
    // The spaces belong to the separator, so a word such as BRAND is not cut. "X=1 AND Y=2" gives
    // the terms "X=1" and "Y=2".
    constexpr std::string_view kAnd = " AND ";
    while (!criteria.empty()) {
        const std::size_t cut = criteria.find(kAnd);
        const std::string_view term = criteria.substr(0, cut);
        // Plain substring search, case included. Empty terms are passed over, and empty criteria
        // never enter the loop, so they match every row.
        if (!term.empty() && m.results.find(term) == std::string::npos) return false;
        // Emptying the text after the last term is what ends the loop.
        criteria =
            cut == std::string_view::npos ? std::string_view{} : criteria.substr(cut + kAnd.size());
    }
    return true;
}

Reply customMatches(RequestContext& ctx, WireReader& r)
{
    const std::uint8_t op = ctx.request.opcode;
    const bool wide = op == kCustomMatches3;
    const std::size_t textWidth = wide ? 1024 : 192;
    // The position fields start at 2 * 192 + 128 = 512, or 2 * 1024 + 256 = 2304 in the wide
    // request. They take 28 bytes, which gives the payloads of 540 and 2332 in kEntries.
    const std::size_t start = 2 * textWidth + (wide ? 256 : 128);
    const std::string criteria = r.text(0, textWidth);
    const std::string fields = r.text(textWidth, textWidth);
    const std::string profile = r.text(start, 8);
    const std::uint32_t version = r.u32(start + 8);
    const auto forward = forwardOf(r.i32(start + 12));
    const std::uint32_t page = r.u32(start + 20);
    const std::uint32_t line = r.u32(start + 24);
    // The width of the reply is separate from that of the request: opcode 186 sends the narrow
    // request and gets wide records, 187 is wide both ways, 161 narrow both ways.
    const bool wideRecord = op != kCustomMatches;
    const std::size_t recordSize =
        wideRecord ? records::kWideCustomMatch : records::kNarrowCustomMatch;
    // Read after the record size is known, because the bound depends on it.
    const auto count = pageCount(r.i32(start + 16), recordSize);
    if (!forward || !count) return refuse(ctx, status::Malformed);

    const Catalogue& c = ctx.server.catalogue;
    std::vector<const CustomMatch*> rows;
    // A custom index is picked by its field definitions, which must equal the text sent exactly.
    // Several may qualify, and their matching rows are gathered into one list.
    for (const CustomIndex& x : c.customIndexes)
        if (x.fieldDefinitions == fields)
            for (const CustomMatch& m : x.matches)
                if (meetsCriteria(m, criteria)) rows.push_back(&m);
    // An empty profile means no start position. Otherwise a row's place is given by profile,
    // version, page and line, compared in that order.
    const auto pos = pagePositions(
        rows, PageQuery{!profile.empty(), *forward, false, *count}, [&](const CustomMatch* m) {
            const auto a = std::tie(m->profile, m->version, m->page, m->line);
            const auto b = std::tie(profile, version, page, line);
            return a < b ? -1 : a == b ? 0 : 1;
        });
    return recordList(ctx, recordSize, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          const CustomMatch& m = *rows[pos[i]];
                          // Either lookup may fail, and the record writer is then given a null
                          // version.
                          const Profile* p = findProfile(c, m.profile);
                          records::customMatch(w, at, m, wideRecord,
                                               p == nullptr ? nullptr : findVersion(*p, m.version));
                      });
}

// ---- files ----

Reply fileExists(RequestContext& ctx, WireReader& r)
{
    // The name must match exactly in either list; the four bytes after it are not read. A file
    // that is not there is no refusal: the status is Ok and the value 0.
    const std::string name = r.text(0, 254);
    const Catalogue& c = ctx.server.catalogue;
    const bool found =
        findFile(c.files, name) != nullptr ||
        std::find(c.importFiles.begin(), c.importFiles.end(), name) != c.importFiles.end();
    WireWriter w(4);
    w.i32(0, found ? 1 : 0);
    return ok(ctx, w.data());
}

const ServerFile* overlayOf(RequestContext& ctx, WireReader& r)
{
    // Another file type gives null just as a missing file does, so both callers answer NotFound in
    // either case.
    if (r.i32(254) != kOverlayType) return nullptr;
    return findFile(ctx.server.catalogue.files, r.text(0, 254));
}

Reply fileInformation(RequestContext& ctx, WireReader& r)
{
    const ServerFile* f = overlayOf(ctx, r);
    if (f == nullptr) return refuse(ctx, status::NotFound);
    // The qualified name picks the function declared in testserver itself, not this handler, which
    // has the same name.
    return ok(ctx, testserver::fileInformation(*f, f->name));
}

Reply download(RequestContext& ctx, WireReader& r)
{
    const ServerFile* f = overlayOf(ctx, r);
    if (f == nullptr) return Reply::final(kDownload, status::NotFound, {}, qvlink::FrameForm::Long);
    return downloadReply(kDownload, f->bytes);
}

// Each payload is the sum of the fixed fields its body reads or skips, so moving an offset in a
// body means changing the size here too. Requests that share a body still need a row each.
constexpr Entry kEntries[] = {
    {kGroups, 26, &reportGroups},
    {kProfiles, 25, &reportProfiles},
    {kProfilesForUser, 34, &profilesForUser},
    {kVersions, 20, &versions},
    {kMasterIndexes, 17, &masterIndexes},
    {kMasterIndexDef, 21, &masterIndexDef},
    {kMasterMatches, 84, &masterMatches},
    {kIndexDefinitions, 8, &indexDefinitions},
    {kUserIds, 22, &userIds},
    {kUserIdNames, 22, &userIdNames},
    {kImportProfiles, 17, &importProfiles},
    {kGroupsOfProfile, 25, &groupsOfProfile},
    {kArchiveGroups, 20, &archiveGroups},
    {kDepartments, 29, &departments},
    {kMasterData, 68, &masterData},
    {kFirstData, 1093, &masterDataAt},
    {kNextData, 1093, &masterDataAt},
    {kLastData, 1093, &masterDataAt},
    {kPrevData, 1093, &masterDataAt},
    {kCustomMatches, 540, &customMatches},
    {kCustomMatches2, 540, &customMatches},
    {kCustomMatches3, 2332, &customMatches},
    {kCustomOfReport, 64, &customInfo},
    {kCustomOfUser, 64, &customInfo},
    {kCustomScript, 4, &customScript},
    {kImportFiles, 255, &importFileNames},
    {kFileExists, 258, &fileExists},
    {kReportDefinition, 8, &reportDefinition},
    {kExportTemplate, 39, &exportTemplate},
    {kFileInformation, 258, &fileInformation},
    {kDownload, 258, &download},
};

// The checks every catalogue request shares, then its own handler. Downloads answer their
// refusals in the long form the client reads them in.
Handler guarded(const Entry& e)
{
    // Holds its own copy of the entry, which includes the pointer to the body.
    return [e](RequestContext& ctx) {
        const bool download = e.opcode == kDownload || e.opcode == kCustomScript;
        const auto form = download ? qvlink::FrameForm::Long : qvlink::FrameForm::Short;
        // The size is tested before the logon, so a request that fails on both counts is answered
        // with Malformed.
        if (ctx.request.fields().size() != e.payload)
            return Reply::final(e.opcode, status::Malformed, {}, form);
        if (!ctx.connection.loggedOn())
            return Reply::final(e.opcode, status::NotLoggedOn, {}, form);
        // Made only once the size is known to be right, since the bodies rely on that for their
        // offsets.
        WireReader r = ctx.request.reader();
        return e.body(ctx, r);
    };
}

void addHandlers(HandlerTable& table)
{
    for (const Entry& e : kEntries)
        table.add(Port::Logon, e.opcode, guarded(e));
}

// Constructed during static initialisation, with the address of addHandlers as its way in.
// kEntries is constexpr and so ready by then, whatever order other static objects are built in.
const FamilyRegistrar family{"catalogue", &addHandlers};

} // namespace

} // namespace testserver
