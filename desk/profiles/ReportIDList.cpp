#include "desk/profiles/ReportIDList.h"

#include <algorithm>

namespace desk {

namespace {

// A name is found as written first, and only then without regard to case: two
// identifiers whose names differ only in case (another client can store both) are two
// entries, and each is found by its own name.
template <class It> It findNamed(It begin, It end, const QString& name)
{
    const auto exact =
        std::find_if(begin, end, [&](const clsReportID& record) { return record.IDName == name; });
    if (exact != end) return exact;
    return std::find_if(begin, end, [&](const clsReportID& record) {
        return record.IDName.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

const clsReportID* ReportIDList::find(const QString& name) const
{
    const auto it = findNamed(items_.begin(), items_.end(), name);
    return it == items_.end() ? nullptr : &*it;
}

bool ReportIDList::remove(const QString& name)
{
    const auto it = findNamed(items_.begin(), items_.end(), name);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

} // namespace desk
