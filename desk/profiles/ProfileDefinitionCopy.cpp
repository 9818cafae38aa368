/*
 * Copies the values first, then each index definition, going on past failures and reporting them
 * at the end.
 */
#include "desk/profiles/ProfileDefinitionCopy.h"

#include "desk/indexdefs/clsIndexDef.h"
#include "desk/server/ProfileDefinitionValues.h"

namespace desk {

bool copyDefinition(const ReportProfileHandle& from, const ReportProfileHandle& to)
{
    bool ok = copyDefinitionValues(from, to);
    const IndexDefinitionNames indexes = indexDefinitionNamesToCopy(from);
    ok = indexes.whole && ok;
    for (const QString& name : indexes.names) {
        clsIndexDef index;
        index.IndexName = name;
        // `ok` stands last so that an earlier failure does not skip this index.
        ok = index.Initialize(from) && index.Add(to) && ok;
    }
    return ok;
}

} // namespace desk
