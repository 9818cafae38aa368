/*
 * Builds numbered test entries in a catalogue the caller supplies, then sorts it before returning.
 * Profile and user lists reuse entries of the same name and create only the absent ones; master
 * and custom indexes point into a versions profile of the same size, which they add first when it
 * is not there. The names come from two helpers, one zero-padded and one plain.
 */
#include "testserver/GeneratedLists.h"

#include "testserver/CatalogueLookup.h"

#include <cstdio>
#include <unordered_set>

namespace testserver {

namespace {

// No padding here: 1000 gives "V1000", where generatedName would give "V001000".
std::string sized(char letter, int count)
{
    return letter + std::to_string(count);
}

Version generatedVersion(std::uint32_t number)
{
    Version v;
    v.number = number;
    v.pages = 3;
    v.archiveLabel = "GEN";
    v.dateOfCtlg = v.reportDate = "20240131";
    v.timeOfCtlg = v.reportTime = "063000";
    v.fileSize = 3 * 66 * 134;
    return v;
}

// The names `nameOf` gives for 1 to `count`, in that order. Each name that `entries` does
// not hold yet (as `key`) is added as an entry that `complete` fills in for its number.
template <class Entries, class Entry, class NameOf, class Complete>
std::vector<std::string> addMissing(Entries& entries, std::string Entry::*key, int count,
                                    NameOf nameOf, Complete complete)
{
    // Filled once, before the loop, and not extended by it, so nameOf must give a different name
    // for each number.
    std::unordered_set<std::string> have;
    for (const Entry& e : entries)
        have.insert(e.*key);
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        std::string name = nameOf(i);
        if (!have.contains(name)) {
            Entry e;
            // A copy, because the name itself is moved into the result below.
            e.*key = name;
            complete(e, i);
            // Containers with an add function of their own are filled through it, others by
            // push_back; the test itself moves nothing.
            if constexpr (requires { entries.add(std::move(e)); })
                entries.add(std::move(e));
            else
                entries.push_back(std::move(e));
        }
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace

std::string generatedName(char letter, int n, int digits)
{
    // Room for 15 characters and the terminator; snprintf cuts anything longer. The digits are a
    // minimum width, so 1234567 in six digits still prints all seven.
    char text[16];
    std::snprintf(text, sizeof text, "%c%0*d", letter, digits, n);
    return text;
}

void addGeneratedProfiles(Catalogue& c, int count)
{
    ReportGroup g;
    g.name = sized('L', count);
    // After a call with 10, a call with 20 creates only P000011 to P000020, yet its group names
    // all twenty.
    g.profiles = addMissing(
        c.profiles, &Profile::name, count, [](int i) { return generatedName('P', i); },
        [](Profile& p, int i) { p.description = "Generated report " + std::to_string(i); });
    c.reportGroups.push_back(std::move(g));
    sortCatalogue(c);
}

void addGeneratedVersions(Catalogue& c, int count)
{
    Profile p;
    p.name = sized('V', count);
    p.description = std::to_string(count) + " versions";
    for (int i = 1; i <= count; ++i)
        p.versions.push_back(generatedVersion(static_cast<std::uint32_t>(i)));
    c.profiles.push_back(std::move(p));
    sortCatalogue(c);
}

void addGeneratedUsers(Catalogue& c, int count)
{
    ReportGroup g;
    g.name = sized('U', count);
    g.users = addMissing(
        c.users, &User::id, count, [](int i) { return generatedName('U', i, 7); },
        [](User& u, int i) {
            u.password = "gen1";
            u.name = "Generated user " + std::to_string(i);
        });
    c.reportGroups.push_back(std::move(g));
    sortCatalogue(c);
}

void addGeneratedMasterIndex(Catalogue& c, int count)
{
    const std::string profile = sized('V', count);
    // addGeneratedVersions adds its profile without looking for one, so this check prevents a
    // second of the same name. Calling it first with the same count is fine.
    if (findProfile(c, profile) == nullptr) addGeneratedVersions(c, count);
    MasterIndex m;
    m.name = sized('M', count);
    m.fields.push_back({"KEY", 2, 7, 1});
    m.assigned.push_back({profile, 1, 0});
    // A count of 3 gives six hits: K000001 to K000003 in versions 1 to 3 respectively, and "ALL"
    // once in each of those versions.
    for (int i = 1; i <= count; ++i) {
        const auto version = static_cast<std::uint32_t>(i);
        m.hits.push_back({generatedName('K', i), profile, version, 1});
        m.hits.push_back({"ALL", profile, version, 1});
    }
    c.masterIndexes.push_back(std::move(m));
    sortCatalogue(c);
}

void addGeneratedCustomIndex(Catalogue& c, int count)
{
    const std::string profile = sized('V', count);
    if (findProfile(c, profile) == nullptr) addGeneratedVersions(c, count);
    CustomIndex x;
    x.id = count;
    x.description = std::to_string(count) + " matches";
    x.tableName = "GENERATED";
    x.fieldDefinitions = "GEN" + std::to_string(count);
    // Match i refers to version i, so the fifth reads "ROW R000005" and lies in version 5.
    for (int i = 1; i <= count; ++i)
        x.matches.push_back(
            {profile, static_cast<std::uint32_t>(i), 1, 1, "ROW " + generatedName('R', i)});
    c.customIndexes.push_back(std::move(x));
    sortCatalogue(c);
}

void addGeneratedTextLists(Catalogue& c, int count)
{
    for (int i = 1; i <= count; ++i) {
        c.archiveGroups.push_back(generatedName('A', i));
        c.departments.push_back(generatedName('D', i));
    }
    sortCatalogue(c);
}

} // namespace testserver
