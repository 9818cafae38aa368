/*
 * Erases the user, then sweeps its id out of the other catalogue tables; an unknown id changes
 * nothing.
 */
#include "testserver/UserDeletion.h"

#include <algorithm>

namespace testserver {

bool deleteUser(Catalogue& c, const std::string& id)
{
    // `id` is read again after this erase, so it must not refer to the stored user's own string.
    if (!c.users.erase(id)) return false;
    for (ReportGroup& g : c.reportGroups)
        std::erase(g.users, id);
    std::erase_if(c.templateAssignments, [&](const TemplateAssignment& a) { return a.user == id; });
    for (Profile& p : c.profiles)
        for (ExportTemplateDef& t : p.exportTemplates)
            if (t.owner == id) t.owner.clear();
    forgetUser(c.security, id);
    std::erase_if(c.reportContent.rights, [&](const ReportRights& r) { return r.user == id; });
    for (CustomIndex& x : c.customIndexes)
        std::erase(x.users, id);
    return true;
}

} // namespace testserver
