#include "desk/profiles/ReportIDList.h"

#include <algorithm>

namespace desk {

namespace {

auto named(const QString& name)
{
    return [&name](const clsReportID& record) {
        return record.IDName.compare(name, Qt::CaseInsensitive) == 0;
    };
}

} // namespace

const clsReportID* ReportIDList::find(const QString& name) const
{
    const auto it = std::find_if(items_.begin(), items_.end(), named(name));
    return it == items_.end() ? nullptr : &*it;
}

bool ReportIDList::remove(const QString& name)
{
    const auto it = std::find_if(items_.begin(), items_.end(), named(name));
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

} // namespace desk
