/*
 * Turns a user's security rules into one flag for each page: names are gathered first, then the
 * security indexes those names own on the profile, then the entries of these indexes are tested.
 * Indexes add up, so a page needs just one admitting entry from one of them. An empty optional and
 * a vector of false flags are opposites here: the first leaves the version open, the second closes
 * it.
 */
#include "testserver/PageSecurity.h"

#include "testserver/Catalogue.h"

#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

namespace testserver {

namespace {

// Blanks at both ends are dropped and digits must fill the rest: "0042 " gives 42, while "-5",
// "4.2" or a number too large for the type gives nothing, which sends the comparison down the text
// path.
std::optional<unsigned long long> wholeNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    unsigned long long v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

// The names whose security indexes apply to the user.
std::set<std::string> ownersOf(const Catalogue& c, const User& user)
{
    // Both group lookups use binary_search, so each member list must be sorted by user id; in an
    // unsorted one a member may be missed.
    std::set<std::string> owners{user.id};
    for (const AccessGroup& g : c.security.securityGroups)
        if (std::binary_search(g.members.begin(), g.members.end(), user.id)) owners.insert(g.name);
    // A supervisor inherits the access of the users and groups it supervises, also as a
    // member of a user access group that supervises them.
    std::set<std::string> supervisors{user.id};
    for (const AccessGroup& g : c.security.supervisorGroups)
        if (std::binary_search(g.members.begin(), g.members.end(), user.id))
            supervisors.insert(g.name);
    // Inheritance goes one step: a supervised name becomes an owner but is not looked up as a
    // supervisor in turn.
    for (const Supervision& s : c.security.supervisions)
        if (supervisors.count(s.supervisor) != 0) owners.insert(s.users.begin(), s.users.end());
    return owners;
}

bool criterionHolds(const Catalogue& c, const std::string& owner, const IndexEntry& entry,
                    const SecurityCriterion& k)
{
    // A field number outside the entry's pieces makes the criterion fail instead of reading past
    // them.
    if (k.indexField < 0 || static_cast<std::size_t>(k.indexField) >= entry.pieces.size())
        return false;
    const std::string& piece = entry.pieces[static_cast<std::size_t>(k.indexField)];
    for (const SecurityFieldValue& v : c.security.fieldValues)
        if (v.owner == owner && v.field == k.securityField &&
            compareIndexValue(piece, v.value, k.compareOp))
            return true;
    return false;
}

bool entryAdmitted(const Catalogue& c, const SecurityIndex& index, const IndexEntry& entry)
{
    bool result = true;
    std::int32_t join = 1; // the first criterion stands on its own
    for (const SecurityCriterion& k : index.criteria) {
        const bool hit = criterionHolds(c, index.owner, entry, k);
        // There is no precedence: each hit joins the result so far by the operator stored with the
        // criterion before it, 2 for or, 3 to stop, otherwise and. Hits true, false, false joined
        // by 2 then 1 give (true or false) and false, so the entry is refused.
        result = join == 2 ? (result || hit) : (result && hit);
        join = k.booleanOp;
        if (join == 3) break;
    }
    return !index.criteria.empty() && result;
}

} // namespace

bool compareIndexValue(std::string_view piece, std::string_view value, int op)
{
    const std::string a = qvlink::trimRight(std::string(piece));
    const std::string b = qvlink::trimRight(std::string(value));
    // The prefix test comes before the number test, so "105" begins with "10" although the two
    // differ as numbers.
    if (op == 7) return a.compare(0, b.size(), b) == 0;
    const auto x = wholeNumber(a), y = wholeNumber(b);
    // As numbers 9 is below 10 and "007" equals "7"; as texts both would come out differently.
    return comparisonMeets(x && y ? (*x < *y ? -1 : *x > *y ? 1 : 0) : a.compare(b), op);
}

AdmittedPages admittedPages(const Catalogue& catalogue, const User& user, const Profile& profile,
                            const PageGenerator& pages, std::uint32_t pageCount)
{
    if (user.allAccess != 0) return std::nullopt;
    const std::set<std::string> owners = ownersOf(catalogue, user);
    std::vector<const SecurityIndex*> applying;
    for (const SecurityIndex& i : catalogue.security.indexes)
        if (i.profile == profile.name && owners.count(i.owner) != 0) applying.push_back(&i);
    if (applying.empty()) return std::nullopt;
    // One flag more than there are pages lets the 1-based page number be the subscript.
    std::vector<bool> admitted(pageCount + 1, false);
    for (const SecurityIndex* i : applying) {
        const auto d =
            std::find_if(profile.indexes.begin(), profile.indexes.end(),
                         [&](const IndexDefinition& x) { return x.number == i->number; });
        // An index the profile no longer defines admits nothing.
        if (d == profile.indexes.end()) continue;
        const VersionIndex index(pages, pageCount, *d);
        // The range check must stay first, as it guards the subscript after it; a page already
        // admitted skips the criteria.
        for (const IndexEntry& e : index.entries())
            if (e.page <= pageCount && !admitted[e.page] && entryAdmitted(catalogue, *i, e))
                admitted[e.page] = true;
    }
    return admitted;
}

} // namespace testserver
