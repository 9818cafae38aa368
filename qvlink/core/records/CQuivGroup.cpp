/*
 * Reads and writes a report group name as one 9-byte text; decode keeps it as read, and CQuivGroup
 * trims it on construction and in its setter.
 */
#include "qvlink/core/records/CQuivGroup.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

bool ReportGroupRecord::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    name = r.text(at, Size);
    return r.ok();
}

void ReportGroupRecord::encode(WireWriter& w, std::size_t at) const
{
    w.text(at, Size, name);
}

CQuivGroup::CQuivGroup(std::string_view name) : m_{trimRight(name)} {}

void CQuivGroup::Name(std::string_view name)
{
    m_.name = trimRight(name);
}

} // namespace qvlink
