#pragma once
// One row of the export field editor's test field list: the cells of a test field as the
// list shows them, and the number the row stands for.
#include "desk/export/ExportValues.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace desk {

struct ExportTestFieldRow {
    std::int32_t number = 0;
    // "Field Name", "Row", "Column", "Length", "Level", "Test Type", "Literal", "True", "Ord".
    QStringList cells;

    // The cells of the test field as read; a test type outside the table keeps `previous`'s
    // cell.
    [[nodiscard]] static ExportTestFieldRow of(const ExportTestFieldValues& field,
                                               const ExportTestFieldRow* previous = nullptr);
    [[nodiscard]] const QString& name() const { return cells.at(0); }
    void setNumber(std::int32_t n);
};

} // namespace desk
