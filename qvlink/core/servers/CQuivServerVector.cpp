/*
 * Looks a server up by a linear scan from the front, so among duplicate names the earliest entry
 * wins; the const overload does the same for read-only lists.
 */
#include "qvlink/core/servers/CQuivServerVector.h"

#include <algorithm>

namespace qvlink {

CQuivServerVector::iterator CQuivServerVector::FindServer(std::string_view name)
{
    return std::find_if(servers_.begin(), servers_.end(),
                        [&](const CQuivServer& s) { return s.Name() == name; });
}

CQuivServerVector::const_iterator CQuivServerVector::FindServer(std::string_view name) const
{
    return std::find_if(servers_.begin(), servers_.end(),
                        [&](const CQuivServer& s) { return s.Name() == name; });
}

} // namespace qvlink
