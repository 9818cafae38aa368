// Master indexes on the logon port: a master index's definition, its keys, the reports
// a key was found in, and the data pages by criteria that a connection walks.
#include "testserver/CatalogueHandlers.h"

#include "testserver/AdministrationGuard.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueRecords.h"
#include "testserver/Families.h"
#include "testserver/ReportConnection.h"
#include "testserver/Statuses.h"
#include "testserver/VersionIndex.h"

#include "qvlink/core/transport/ReplyFrame.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace testserver {

namespace cataloguerq {

namespace {

constexpr std::size_t kCriteriaSlots = 20;
constexpr std::int32_t kMostKeys = 1000;

// ---- master indexes ----

Reply masterIndexDef(RequestContext& ctx, WireReader& r)
{
    const MasterIndex* m = findMasterIndex(ctx.server.catalogue, r.text(0, 9));
    const std::string profile = r.text(9, 8);
    const std::int32_t index = r.i32(17);
    if (m == nullptr) return refuse(ctx, status::NotFound);
    // A later piece begins at the assignment it is asked from; the assignments are in the
    // order stored, so one the definition no longer holds leaves nothing to follow.
    std::size_t first = 0;
    if (!profile.empty()) {
        const auto from = std::find_if(m->assigned.begin(), m->assigned.end(),
                                       [&](const MasterIndexAssignment& a) {
                                           return a.profile == profile && a.indexNumber == index;
                                       });
        first = static_cast<std::size_t>(from - m->assigned.begin());
    }
    return ok(ctx, records::masterIndexDefinition(*m, first));
}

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
    // A user is shown only the reports it may open: a hit in another profile would list a
    // version record (its date, pages, size) the user's groups do not give it.
    const Catalogue& c = ctx.server.catalogue;
    const User* reader = admin::caller(ctx);
    std::vector<const MasterIndexHit*> hits;
    for (const MasterIndexHit& h : m->hits)
        if (h.key == key && reader != nullptr && maySeeProfile(c, *reader, h.profile))
            hits.push_back(&h);
    const auto pos = pagePositions(
        hits, PageQuery{!profile.empty(), *forward, true, *count}, [&](const MasterIndexHit* h) {
            const auto a = std::tie(h->profile, h->version, h->indexNumber);
            const auto b = std::tie(profile, version, index);
            return a < b ? -1 : a == b ? 0 : 1;
        });
    return recordList(ctx, records::kMasterMatch, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          const MasterIndexHit& h = *hits[pos[i]];
                          w.i32(at, h.indexNumber);
                          const Profile* p = findProfile(c, h.profile);
                          const Version* v = p == nullptr ? nullptr : findVersion(*p, h.version);
                          Version shown = v != nullptr ? *v : Version{};
                          shown.number = h.version;
                          records::version(w, at + 4, h.profile, shown);
                      });
}

// The keys a user is shown: those found in the reports it may open, every key for whom
// every profile is open. A key found only in another profile would tell the user a value
// from a report its groups do not give it.
std::vector<std::string> keysFor(const RequestContext& ctx, const MasterIndex& m)
{
    const Catalogue& c = ctx.server.catalogue;
    const User* reader = admin::caller(ctx);
    std::vector<std::string> keys;
    if (reader == nullptr) return keys;
    // The hits come in profile order, so the right is looked up about once a profile.
    const std::string* profile = nullptr;
    bool open = false;
    for (const MasterIndexHit& h : m.hits) {
        if (profile == nullptr || *profile != h.profile) {
            profile = &h.profile;
            open = maySeeProfile(c, *reader, h.profile);
        }
        if (open) keys.push_back(h.key);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

Reply masterData(RequestContext& ctx, WireReader& r)
{
    const MasterIndex* m = findMasterIndex(ctx.server.catalogue, r.text(0, 9));
    const std::string start = r.text(9, 51);
    const auto forward = forwardOf(r.i32(60));
    const auto count = pageCount(r.i32(64), records::kMasterKey);
    if (!forward || !count) return refuse(ctx, status::Malformed);
    if (m == nullptr) return refuse(ctx, status::NotFound);
    return names(ctx, keysFor(ctx, *m), text, ListArgs{start, *forward, *count},
                 records::kMasterKey);
}

// Where the master index data requests 126 to 129 stand for a connection.
struct MasterDataCursor {
    std::string index;
    std::vector<std::string> keys; // the keys that met the criteria of the first page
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
        const std::size_t length = static_cast<std::size_t>(std::max(f.length, 0));
        e.pieces.push_back(at < key.size() ? key.substr(at, length) : std::string());
        at += length;
    }
    if (e.pieces.empty()) e.pieces.push_back(key);
    return e;
}

Reply masterDataAt(RequestContext& ctx, WireReader& r)
{
    const std::uint8_t op = ctx.request.opcode;
    const std::string id = r.text(0, 9);
    const std::uint16_t count = r.u16(9);
    const auto criteria = readCriteria(ctx.request, 11, 13, kCriteriaSlots);
    if (count < 1 || count > kMostKeys || !criteria) return refuse(ctx, status::Malformed);
    const MasterIndex* m = findMasterIndex(ctx.server.catalogue, id);
    if (m == nullptr) return refuse(ctx, status::NotFound);

    auto& cursor = ctx.connection.get<MasterDataCursor>();
    if (op == kFirstData || op == kLastData || cursor.index != id) {
        cursor = MasterDataCursor{id, {}, 0, 0};
        for (const std::string& key : keysFor(ctx, *m))
            if (VersionIndex::matches(keyEntry(*m, key), *criteria)) cursor.keys.push_back(key);
    }
    const std::size_t size = cursor.keys.size();
    switch (op) {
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
        cursor.first = size > count ? size - count : 0;
        break;
    default: // previous page
        cursor.end = cursor.first;
        cursor.first = cursor.end > count ? cursor.end - count : 0;
        break;
    }
    return recordList(ctx, records::kMasterKey, cursor.end - cursor.first,
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          w.text(at, records::kMasterKey, cursor.keys[cursor.first + i]);
                      });
}

using namespace readers;

// The master indexes are every user's search, each shown the keys and matches of the
// reports it may open.
constexpr Entry kEntries[] = {
    {kMasterIndexDef, 21, &masterIndexDef, &everyone},
    {kMasterMatches, 84, &masterMatches, &everyone},
    {kMasterData, 68, &masterData, &everyone},
    {kFirstData, 1093, &masterDataAt, &everyone},
    {kNextData, 1093, &masterDataAt, &everyone},
    {kLastData, 1093, &masterDataAt, &everyone},
    {kPrevData, 1093, &masterDataAt, &everyone},
};

} // namespace

} // namespace cataloguerq

void addCatalogueMasterIndexHandlers(HandlerTable& table)
{
    cataloguerq::addEntries(table, cataloguerq::kEntries);
}

} // namespace testserver
