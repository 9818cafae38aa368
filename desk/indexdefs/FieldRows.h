#pragma once
// The rows of one of the definition editor's two lists over the working copy's collection
// of that kind: each row one record, filed in the collection under its FieldName, in the
// order the user sees and confirms.
#include "desk/server/NamedCollection.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace desk {

template <class Record> class FieldRows {
public:
    using Rows = std::set<int>;

    // Rows by OrderNumber, ascending; equal numbers keep the collection's order.
    void load(const NamedCollection<Record>& records)
    {
        rows_.clear();
        for (const auto& entry : records)
            rows_.push_back(entry.item);
        std::stable_sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) {
            return a->OrderNumber < b->OrderNumber;
        });
    }

    [[nodiscard]] int size() const { return static_cast<int>(rows_.size()); }
    [[nodiscard]] const std::shared_ptr<Record>& at(int row) const
    {
        return rows_.at(static_cast<std::size_t>(row));
    }

    // Files a new record at the end; false when its name is taken.
    bool append(NamedCollection<Record>& records, std::shared_ptr<Record> record)
    {
        if (!records.add(record->FieldName, record)) return false;
        rows_.push_back(std::move(record));
        return true;
    }
    // Files the row's record again under its name, which an edit may have changed.
    void refile(NamedCollection<Record>& records, int row, const QString& oldName)
    {
        records.remove(oldName);
        records.add(at(row)->FieldName, at(row));
    }
    void remove(NamedCollection<Record>& records, const Rows& selected)
    {
        for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
            if (*row < 0 || *row >= size()) continue;
            records.remove(at(*row)->FieldName);
            rows_.erase(rows_.begin() + *row);
        }
    }
    // Moves every selected row one place up (a block as a whole; the first row stays) and
    // answers the rows selected afterwards.
    [[nodiscard]] Rows moveUp(const Rows& selected)
    {
        Rows after;
        for (int row = 0; row < size(); ++row) {
            if (!selected.count(row)) continue;
            if (row > 0 && !after.count(row - 1)) {
                std::swap(rows_[static_cast<std::size_t>(row)],
                          rows_[static_cast<std::size_t>(row - 1)]);
                after.insert(row - 1);
            } else {
                after.insert(row);
            }
        }
        return after;
    }
    [[nodiscard]] Rows moveDown(const Rows& selected)
    {
        Rows after;
        for (int row = size() - 1; row >= 0; --row) {
            if (!selected.count(row)) continue;
            if (row < size() - 1 && !after.count(row + 1)) {
                std::swap(rows_[static_cast<std::size_t>(row)],
                          rows_[static_cast<std::size_t>(row + 1)]);
                after.insert(row + 1);
            } else {
                after.insert(row);
            }
        }
        return after;
    }
    // Numbers the records 1..n in row order. Deletions, new records after a deletion and
    // moves across a gap would otherwise leave gaps and equal numbers, and the server's
    // prompts and criteria find fields by their number.
    void renumber()
    {
        std::int32_t number = 0;
        for (const auto& record : rows_)
            record->OrderNumber = ++number;
    }

private:
    std::vector<std::shared_ptr<Record>> rows_;
};

} // namespace desk
