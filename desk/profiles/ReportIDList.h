#pragma once
// The identification fields a dialog works on: records in their order, looked up by name
// without regard to letter case, as the dialogs key them, a name written exactly as one
// holds it finding that one first.
#include "desk/server/clsReportID.h"

#include <vector>

namespace desk {

class ReportIDList {
public:
    [[nodiscard]] const std::vector<clsReportID>& items() const { return items_; }
    [[nodiscard]] std::size_t size() const { return items_.size(); }
    [[nodiscard]] const clsReportID* find(const QString& name) const;
    [[nodiscard]] bool contains(const QString& name) const { return find(name) != nullptr; }
    void add(clsReportID record) { items_.push_back(std::move(record)); }
    // The number the profile gave the record at that place.
    void setNumber(std::size_t at, std::int32_t number)
    {
        if (at < items_.size()) items_[at].SequenceNumber = number;
    }
    // Removes the record of that name; false when there is none.
    bool remove(const QString& name);

private:
    std::vector<clsReportID> items_;
};

} // namespace desk
