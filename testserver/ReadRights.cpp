/*
 * Answers yes or no questions about a user's rights from the catalogue alone, changing nothing.
 * Authority is tested first where it decides by itself; the rest comes from report groups,
 * template assignments or admin::administers.
 */
#include "testserver/ReadRights.h"

#include "testserver/AdministrationGuard.h"

#include <algorithm>

namespace testserver {

bool maySeeProfile(const Catalogue& c, const User& reader, std::string_view profile)
{
    if (reader.authority <= 2) return true;
    return std::any_of(c.reportGroups.begin(), c.reportGroups.end(), [&](const ReportGroup& g) {
        // Both must be in the same group, and both lists must be sorted for the binary searches to
        // hold.
        return std::binary_search(g.profiles.begin(), g.profiles.end(), profile) &&
               std::binary_search(g.users.begin(), g.users.end(), reader.id);
    });
}

bool mayReadOwner(const Catalogue& c, const User& reader, std::string_view owner)
{
    if (owner == reader.id || reader.authority == 1) return true;
    const User* target = c.findUser(owner);
    // An owner that is no known user is refused here.
    return target != nullptr && admin::administers(reader, *target);
}

bool templateOffered(const Catalogue& c, std::string_view user, const Profile& profile,
                     const ExportTemplateDef& t)
{
    const auto assigned = std::find_if(
        c.templateAssignments.begin(), c.templateAssignments.end(),
        [&](const TemplateAssignment& a) { return a.user == user && a.profile == profile.name; });
    // A stored list replaces ownership entirely: an empty one offers nothing, not even the user's
    // own templates.
    if (assigned == c.templateAssignments.end()) return !user.empty() && t.owner == user;
    return std::find(assigned->templates.begin(), assigned->templates.end(), t.name) !=
           assigned->templates.end();
}

bool mayChangeTemplate(const Catalogue& c, const User& by, std::string_view owner)
{
    // An empty owner never counts as the user's own.
    if (by.authority == 1 || (!owner.empty() && owner == by.id)) return true;
    const User* target = c.findUser(owner);
    return target != nullptr && admin::administers(by, *target);
}

} // namespace testserver
