// Security fields on the logon port: the fields themselves and the values each owner (a
// user or a page access group) holds. Only administrators may make these requests; the
// fields themselves are the whole server's and a system administrator's alone, and a
// department administrator changes only the values of the users of its own department.
//
// A value list runs over every field of its owner, ordered by field name and value; the
// field name and value of a request are the key it starts at. Saving a value replaces the
// old value given when the owner holds it, and otherwise adds the new one, so a client
// saves a new value by giving it as both.
#include "testserver/AdministrationGuard.h"
#include "testserver/CatalogueHandlers.h"
#include "testserver/Families.h"
#include "testserver/SecurityCatalogue.h"
#include "testserver/Statuses.h"
#include "testserver/TextCursor.h"

#include <algorithm>
#include <tuple>

namespace testserver {

namespace securityfieldrq {

// The server's own numbers, written apart from the client's.
inline constexpr std::uint8_t kUpdateField = 138;
inline constexpr std::uint8_t kDeleteField = 139;
inline constexpr std::uint8_t kUpdateValue = 140;
inline constexpr std::uint8_t kDeleteValue = 141;
inline constexpr std::uint8_t kFields = 142;
inline constexpr std::uint8_t kValues = 143;

namespace {

using cataloguerq::ok;
using cataloguerq::refuse;
using qvlink::WireReader;
using qvlink::WireWriter;

constexpr std::size_t kNameWidth = 31;
constexpr std::size_t kFieldSlots = 700;
constexpr std::size_t kValueSlots = 1000;

SecurityCatalogue& securityOf(RequestContext& ctx)
{
    return ctx.server.catalogue.security;
}

std::vector<SecurityField>::iterator findField(SecurityCatalogue& s, std::string_view name)
{
    return std::find_if(s.fields.begin(), s.fields.end(),
                        [&](const SecurityField& f) { return f.name == name; });
}

auto valueKey(const SecurityFieldValue& v)
{
    return std::tie(v.owner, v.field, v.value);
}

std::vector<SecurityFieldValue>::iterator findValue(SecurityCatalogue& s,
                                                    const SecurityFieldValue& key)
{
    const auto at = std::lower_bound(s.fieldValues.begin(), s.fieldValues.end(), key,
                                     [](const SecurityFieldValue& a, const SecurityFieldValue& b) {
                                         return valueKey(a) < valueKey(b);
                                     });
    return at != s.fieldValues.end() && valueKey(*at) == valueKey(key) ? at : s.fieldValues.end();
}

void insertValue(SecurityCatalogue& s, SecurityFieldValue v)
{
    const auto at = std::lower_bound(s.fieldValues.begin(), s.fieldValues.end(), v,
                                     [](const SecurityFieldValue& a, const SecurityFieldValue& b) {
                                         return valueKey(a) < valueKey(b);
                                     });
    s.fieldValues.insert(at, std::move(v));
}

// An owner is a user or a page access group the server knows.
bool knownOwner(RequestContext& ctx, std::string_view owner)
{
    return ctx.server.catalogue.findUser(owner) != nullptr ||
           findGroup(securityOf(ctx).securityGroups, owner) != nullptr;
}

// Two arrays of 31-byte texts after the count: `first` from 2, `second` after its slots.
template <class First, class Second>
Reply textPairs(RequestContext& ctx, std::size_t slots, const std::vector<std::size_t>& pos,
                First first, Second second)
{
    const std::size_t secondAt = 2 + kNameWidth * slots;
    WireWriter w(secondAt + kNameWidth * slots);
    w.u16(0, static_cast<std::uint16_t>(pos.size()));
    for (std::size_t i = 0; i < pos.size(); ++i) {
        w.text(2 + i * kNameWidth, kNameWidth, first(pos[i]));
        w.text(secondAt + i * kNameWidth, kNameWidth, second(pos[i]));
    }
    return ok(ctx, w.data());
}

Reply fieldList(RequestContext& ctx, WireReader& r)
{
    const std::string start = r.text(0, kNameWidth);
    const auto forward = cataloguerq::forwardOf(r.i32(31));
    const std::int32_t asked = r.i32(35);
    if (!forward || asked < 0) return refuse(ctx, status::Malformed);
    const auto& fields = securityOf(ctx).fields;
    const auto pos = cataloguerq::namePage(
        fields, [](const SecurityField& f) { return f.name; }, start, *forward, true,
        std::min<std::size_t>(static_cast<std::size_t>(asked), kFieldSlots));
    return textPairs(
        ctx, kFieldSlots, pos, [&](std::size_t i) { return fields[i].name; },
        [&](std::size_t i) { return fields[i].description; });
}

Reply updateField(RequestContext& ctx, WireReader&)
{
    TextCursor c(ctx.request.fields());
    const auto name = c.text(30);
    const auto description = c.text(30);
    if (!name || name->empty() || !description || !c.atEnd()) return refuse(ctx, status::Malformed);
    auto& fields = securityOf(ctx).fields;
    const auto at = findField(securityOf(ctx), *name);
    if (at != fields.end()) {
        at->description = *description;
    } else {
        const auto pos = std::lower_bound(
            fields.begin(), fields.end(), *name,
            [](const SecurityField& f, const std::string& n) { return f.name < n; });
        fields.insert(pos, SecurityField{*name, *description});
    }
    return ok(ctx, {});
}

// A field goes with every value held of it. A field that a security index's criterion
// compares with stays: the index would otherwise admit pages by a field nobody can hold.
Reply deleteField(RequestContext& ctx, WireReader& r)
{
    SecurityCatalogue& s = securityOf(ctx);
    const std::string name = r.text(0, kNameWidth);
    const auto at = findField(s, name);
    if (at == s.fields.end()) return refuse(ctx, status::NotFound);
    const bool used = std::any_of(s.indexes.begin(), s.indexes.end(), [&](const SecurityIndex& i) {
        return std::any_of(i.criteria.begin(), i.criteria.end(),
                           [&](const SecurityCriterion& c) { return c.securityField == name; });
    });
    if (used) return refuse(ctx, status::InUse);
    s.fields.erase(at);
    std::erase_if(s.fieldValues, [&](const SecurityFieldValue& v) { return v.field == name; });
    return ok(ctx, {});
}

Reply valueList(RequestContext& ctx, WireReader& r)
{
    const std::string owner = r.text(0, 9);
    const SecurityFieldValue start{owner, r.text(9, kNameWidth), r.text(40, kNameWidth)};
    const auto forward = cataloguerq::forwardOf(r.i32(71));
    const std::int32_t asked = r.i32(75);
    if (!forward || asked < 0) return refuse(ctx, status::Malformed);
    std::vector<const SecurityFieldValue*> held;
    for (const SecurityFieldValue& v : securityOf(ctx).fieldValues)
        if (v.owner == owner) held.push_back(&v);
    const PageQuery q{!start.field.empty() || !start.value.empty(), *forward, true,
                      std::min<std::size_t>(static_cast<std::size_t>(asked), kValueSlots)};
    const auto pos = pagePositions(held, q, [&](const SecurityFieldValue* v) {
        const auto a = valueKey(*v), b = valueKey(start);
        return a < b ? -1 : a == b ? 0 : 1;
    });
    return textPairs(
        ctx, kValueSlots, pos, [&](std::size_t i) { return held[i]->field; },
        [&](std::size_t i) { return held[i]->value; });
}

Reply updateValue(RequestContext& ctx, WireReader&)
{
    TextCursor c(ctx.request.fields());
    const auto owner = c.text(8);
    const auto field = c.text(30);
    const auto oldValue = c.text(30);
    const auto newValue = c.text(30);
    if (!owner || !field || !oldValue || !newValue || !c.atEnd() || owner->empty() ||
        field->empty() || newValue->empty())
        return refuse(ctx, status::Malformed);
    SecurityCatalogue& s = securityOf(ctx);
    if (!knownOwner(ctx, *owner) || findField(s, *field) == s.fields.end())
        return refuse(ctx, status::NotFound);
    if (!admin::administersName(ctx, *owner)) return refuse(ctx, status::NotAuthorised);
    const SecurityFieldValue added{*owner, *field, *newValue};
    const auto old = findValue(s, {*owner, *field, *oldValue});
    if (old != s.fieldValues.end() && *oldValue == *newValue) return ok(ctx, {});
    if (findValue(s, added) != s.fieldValues.end()) return refuse(ctx, status::AlreadyExists);
    if (old != s.fieldValues.end()) s.fieldValues.erase(old);
    insertValue(s, added);
    return ok(ctx, {});
}

Reply deleteValue(RequestContext& ctx, WireReader& r)
{
    SecurityCatalogue& s = securityOf(ctx);
    const auto at = findValue(s, {r.text(0, 9), r.text(9, kNameWidth), r.text(40, kNameWidth)});
    if (at == s.fieldValues.end()) return refuse(ctx, status::NotFound);
    if (!admin::administersName(ctx, at->owner)) return refuse(ctx, status::NotAuthorised);
    s.fieldValues.erase(at);
    return ok(ctx, {});
}

} // namespace

} // namespace securityfieldrq

void addSecurityFieldHandlers(HandlerTable& table)
{
    using namespace securityfieldrq;
    static constexpr admin::Entry entries[] = {
        {kFields, 39, &fieldList},
        {kUpdateField, admin::kVariable, &updateField},
        {kDeleteField, 31, &deleteField},
        {kValues, 79, &valueList},
        {kUpdateValue, admin::kVariable, &updateValue},
        {kDeleteValue, 71, &deleteValue},
    };
    admin::addEntries(table, entries);
}

} // namespace testserver
