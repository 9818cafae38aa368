#include "desk/profiles/ProfileDefinitionCopy.h"

#include "desk/indexdefs/clsIndexDef.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ProfileDefinitionValues.h"

namespace desk {

bool copyDefinition(const ReportProfileHandle& from, const ReportProfileHandle& to)
{
    bool ok = copyDefinitionValues(from, to);
    const IndexDefinitionNames indexes = indexDefinitionNames(from);
    ok = indexes.whole && ok;
    for (const QString& name : indexes.names) {
        clsIndexDef index;
        index.IndexName = name;
        ok = index.Initialize(handleOf(&from)) && index.Add(handleOf(&to)) && ok;
    }
    return ok;
}

} // namespace desk
