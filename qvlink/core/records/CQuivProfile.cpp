#include "qvlink/core/records/CQuivProfile.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

bool ReportProfileRecord::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    name = r.text(at, NameWidth);
    description = r.text(at + NameWidth, DescriptionWidth);
    return r.ok();
}

void ReportProfileRecord::encode(WireWriter& w, std::size_t at) const
{
    w.text(at, NameWidth, name);
    w.text(at + NameWidth, DescriptionWidth, description);
}

CQuivProfile::CQuivProfile(std::string_view name, std::string_view description)
    : name_(trimRight(name)), description_(description)
{
}

CQuivProfile::CQuivProfile(ReportProfileRecord record)
    : CQuivProfile(record.name, record.description)
{
}

void CQuivProfile::Name(std::string_view name)
{
    name_ = trimRight(name);
}

} // namespace qvlink
