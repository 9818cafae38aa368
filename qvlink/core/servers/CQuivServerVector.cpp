#include "qvlink/core/servers/CQuivServerVector.h"

#include <algorithm>

namespace qvlink {

CQuivServerVector::iterator CQuivServerVector::FindServer(std::string_view name)
{
    const auto& self = *this;
    return begin() + (self.FindServer(name) - self.begin());
}

CQuivServerVector::const_iterator CQuivServerVector::FindServer(std::string_view name) const
{
    return std::find_if(begin(), end(), [&](const CQuivServer& s) { return s.Name() == name; });
}

} // namespace qvlink
