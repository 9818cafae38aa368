// Security indexes on the logon port: the criteria that restrict what an owner (a user or
// a page access group) sees of one index of a report profile. Only administrators may
// make these requests; a department administrator changes only the indexes of the users of
// its own department.
//
// An owner's index list is ordered by report profile and index number, and a request's
// profile and index number are the key it starts at. An index nobody has saved yet has no
// criteria: its criteria list is empty rather than refused, so that a client can read,
// fill and save a new index. Saving refuses an index the profile does not define, an
// owner the server does not know and a security field that does not exist.
#include "testserver/AdministrationGuard.h"
#include "testserver/CatalogueHandlers.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/Families.h"
#include "testserver/SecurityCatalogue.h"
#include "testserver/Statuses.h"
#include "testserver/TextCursor.h"

#include <algorithm>
#include <tuple>

namespace testserver {

namespace securityindexrq {

// The server's own numbers, written apart from the client's.
inline constexpr std::uint8_t kUpdateIndex = 147;
inline constexpr std::uint8_t kIndexes = 148;
inline constexpr std::uint8_t kDeleteIndex = 149;
inline constexpr std::uint8_t kCriteria = 150;

namespace {

using cataloguerq::ok;
using cataloguerq::refuse;
using qvlink::WireReader;
using qvlink::WireWriter;

constexpr std::size_t kIndexSlots = 1000;
constexpr std::size_t kCriteriaSlots = 100;
constexpr std::size_t kNameWidth = 31;

std::vector<SecurityIndex>& indexesOf(RequestContext& ctx)
{
    return ctx.server.catalogue.security.indexes;
}

auto indexKey(const SecurityIndex& i)
{
    return std::tie(i.owner, i.profile, i.number);
}

bool keyBefore(const SecurityIndex& a, const SecurityIndex& b)
{
    return indexKey(a) < indexKey(b);
}

SecurityIndex* findIndex(RequestContext& ctx, const SecurityIndex& key)
{
    auto& list = indexesOf(ctx);
    const auto at = std::lower_bound(list.begin(), list.end(), key, keyBefore);
    return at != list.end() && indexKey(*at) == indexKey(key) ? &*at : nullptr;
}

// The name the profile gives the index, or null when it defines no such index.
const std::string* indexName(RequestContext& ctx, std::string_view profile, std::int32_t number)
{
    const Profile* p = findProfile(ctx.server.catalogue, profile);
    if (p == nullptr) return nullptr;
    for (const IndexDefinition& d : p->indexes)
        if (d.number == number) return &d.name;
    return nullptr;
}

Reply indexList(RequestContext& ctx, WireReader& r)
{
    const SecurityIndex start{r.text(0, 9), r.text(9, 8), r.i32(17), {}};
    const auto forward = cataloguerq::forwardOf(r.i32(21));
    const std::int32_t asked = r.i32(25);
    if (!forward || asked < 0) return refuse(ctx, status::Malformed);
    std::vector<const SecurityIndex*> held;
    for (const SecurityIndex& i : indexesOf(ctx))
        if (i.owner == start.owner) held.push_back(&i);
    const PageQuery q{!start.profile.empty(), *forward, true,
                      std::min<std::size_t>(static_cast<std::size_t>(asked), kIndexSlots)};
    const auto pos = pagePositions(held, q, [&](const SecurityIndex* i) {
        return keyBefore(*i, start) ? -1 : keyBefore(start, *i) ? 1 : 0;
    });
    // Profile names (8) after the count, index numbers from 8002, index names (31) from
    // 12002; every slot is sent, used or not.
    constexpr std::size_t kNumbers = 2 + 8 * kIndexSlots, kNames = kNumbers + 4 * kIndexSlots;
    WireWriter w(kNames + kNameWidth * kIndexSlots);
    w.u16(0, static_cast<std::uint16_t>(pos.size()));
    for (std::size_t n = 0; n < pos.size(); ++n) {
        const SecurityIndex& i = *held[pos[n]];
        const std::string* name = indexName(ctx, i.profile, i.number);
        w.text(2 + n * 8, 8, i.profile);
        w.i32(kNumbers + n * 4, i.number);
        w.text(kNames + n * kNameWidth, kNameWidth, name == nullptr ? "" : *name);
    }
    return ok(ctx, w.data());
}

Reply updateIndex(RequestContext& ctx, WireReader&)
{
    TextCursor c(ctx.request.fields());
    const auto owner = c.text(8);
    const auto profile = c.text(7);
    const auto number = c.i32();
    const auto count = c.i32();
    if (!owner || owner->empty() || !profile || profile->empty() || !number || !count ||
        *count < 0 || static_cast<std::size_t>(*count) > kCriteriaSlots)
        return refuse(ctx, status::Malformed);
    std::vector<SecurityCriterion> criteria;
    for (std::int32_t n = 0; n < *count; ++n) {
        const auto field = c.i32();
        const auto compare = c.i32();
        const auto name = c.text(30);
        const auto connector = c.i32();
        const auto order = c.i32();
        if (!field || !compare || !name || !connector || !order)
            return refuse(ctx, status::Malformed);
        criteria.push_back({*field, *compare, *name, *connector, *order});
    }
    if (!c.atEnd()) return refuse(ctx, status::Malformed);
    SecurityCatalogue& s = ctx.server.catalogue.security;
    const bool knownOwner = ctx.server.catalogue.findUser(*owner) != nullptr ||
                            findGroup(s.securityGroups, *owner) != nullptr;
    const bool knownFields = std::all_of(criteria.begin(), criteria.end(), [&](const auto& k) {
        return std::any_of(s.fields.begin(), s.fields.end(),
                           [&](const SecurityField& f) { return f.name == k.securityField; });
    });
    if (!knownOwner || !knownFields || indexName(ctx, *profile, *number) == nullptr)
        return refuse(ctx, status::NotFound);
    if (!admin::administersName(ctx, *owner)) return refuse(ctx, status::NotAuthorised);
    SecurityIndex key{*owner, *profile, *number, std::move(criteria)};
    if (SecurityIndex* held = findIndex(ctx, key)) {
        held->criteria = std::move(key.criteria);
    } else {
        auto& list = indexesOf(ctx);
        list.insert(std::lower_bound(list.begin(), list.end(), key, keyBefore), std::move(key));
    }
    return ok(ctx, {});
}

Reply deleteIndex(RequestContext& ctx, WireReader& r)
{
    // The index number travels in one byte.
    const SecurityIndex* held = findIndex(ctx, {r.text(0, 9), r.text(9, 8), r.u8(17), {}});
    if (held == nullptr) return refuse(ctx, status::NotFound);
    if (!admin::administersName(ctx, held->owner)) return refuse(ctx, status::NotAuthorised);
    auto& list = indexesOf(ctx);
    list.erase(list.begin() + (held - list.data()));
    return ok(ctx, {});
}

Reply criteriaOf(RequestContext& ctx, WireReader& r)
{
    const SecurityIndex* held = findIndex(ctx, {r.text(0, 9), r.text(9, 8), r.i32(17), {}});
    static const std::vector<SecurityCriterion> none;
    const auto& list = held == nullptr ? none : held->criteria;
    // After the count: index field numbers from 2, the index field names (31 each, which
    // the client does not read) from 402, comparison operators from 3502, security field
    // names (31) from 3902, connectors from 7002, order numbers from 7402.
    WireWriter w(7402 + 4 * kCriteriaSlots);
    const Profile* profile =
        held == nullptr ? nullptr : findProfile(ctx.server.catalogue, held->profile);
    w.u16(0, static_cast<std::uint16_t>(list.size()));
    for (std::size_t n = 0; n < list.size(); ++n) {
        const SecurityCriterion& k = list[n];
        w.i32(2 + 4 * n, k.indexField);
        if (profile != nullptr)
            for (const IndexDefinition& d : profile->indexes)
                if (d.number == held->number && k.indexField >= 0 &&
                    static_cast<std::size_t>(k.indexField) < d.fields.size())
                    w.text(402 + kNameWidth * n, kNameWidth,
                           d.fields[std::size_t(k.indexField)].name);
        w.i32(3502 + 4 * n, k.compareOp);
        w.text(3902 + kNameWidth * n, kNameWidth, k.securityField);
        w.i32(7002 + 4 * n, k.booleanOp);
        w.i32(7402 + 4 * n, k.order);
    }
    return ok(ctx, w.data());
}

} // namespace

} // namespace securityindexrq

void addSecurityIndexHandlers(HandlerTable& table)
{
    using namespace securityindexrq;
    static constexpr admin::Entry entries[] = {
        {kIndexes, 29, &indexList},
        {kUpdateIndex, admin::kVariable, &updateIndex},
        {kDeleteIndex, 18, &deleteIndex},
        {kCriteria, 21, &criteriaOf},
    };
    admin::addEntries(table, entries);
}

} // namespace testserver
