/*
 * Turns the values of a test field into the nine texts of its list row. The number is kept beside
 * the cells and set through setNumber, so that it and the "Ord" cell agree.
 */
#include "desk/export/ExportTestFieldRow.h"

#include "desk/export/ExportCodes.h"

namespace desk {

namespace {
// Positions in the cell list that of() builds; they must follow any change of its order.
constexpr int kTypeCell = 5;
constexpr int kOrdCell = 8;
} // namespace

ExportTestFieldRow ExportTestFieldRow::of(const ExportTestFieldValues& f,
                                          const ExportTestFieldRow* previous)
{
    const bool detail = f.level == ExportCodes::kDetailLevel;
    QString typeText = ExportCodes::TestListText(f.type);
    // Without a previous row, an unknown type leaves the cell empty.
    if (typeText.isEmpty() && previous) typeText = previous->cells.at(kTypeCell);
    ExportTestFieldRow row;
    row.cells = QStringList{f.name,
                            detail ? QString() : QString::number(f.line + 1LL),
                            QString::number(f.column + 1LL),
                            QString::number(f.width),
                            detail ? QStringLiteral("Detail") : QStringLiteral("Page"),
                            typeText,
                            f.value.trimmed(),
                            f.trueTest == QStringLiteral("1") ? QStringLiteral("Yes")
                                                              : QStringLiteral("No"),
                            QString()};
    row.setNumber(f.number);
    return row;
}

// Needs the nine cells to be there already: a default-made row has none, so of() fills them before
// calling this.
void ExportTestFieldRow::setNumber(std::int32_t n)
{
    number = n;
    cells[kOrdCell] = QStringLiteral(" ") + QString::number(n);
}

} // namespace desk
