#include "desk/export/ExportTestFieldRow.h"

#include "desk/common/ExportProperty.h"
#include "desk/export/ExportCodes.h"

namespace desk {

namespace {
constexpr int kTypeCell = 5;
constexpr int kOrdCell = 8;
} // namespace

ExportTestFieldRow ExportTestFieldRow::of(qvlink::IExportTestField& f,
                                          const ExportTestFieldRow* previous)
{
    using qvlink::IExportTestField;
    const bool detail = readText(f, &IExportTestField::get_FieldLevel) == ExportCodes::kDetailLevel;
    const std::int32_t type = readNumber(f, &IExportTestField::get_TestType);
    QString typeText = ExportCodes::TestListText(type);
    if (typeText.isEmpty() && previous) typeText = previous->cells.at(kTypeCell);
    ExportTestFieldRow row;
    row.cells = QStringList{
        readText(f, &IExportTestField::get_FieldName),
        detail ? QString() : QString::number(readNumber(f, &IExportTestField::get_Line) + 1LL),
        QString::number(readNumber(f, &IExportTestField::get_Column) + 1LL),
        QString::number(readNumber(f, &IExportTestField::get_Width)),
        detail ? QStringLiteral("Detail") : QStringLiteral("Page"),
        typeText,
        readText(f, &IExportTestField::get_TestValue).trimmed(),
        readText(f, &IExportTestField::get_TestForTrue) == QStringLiteral("1")
            ? QStringLiteral("Yes")
            : QStringLiteral("No"),
        QString()};
    row.setNumber(readNumber(f, &IExportTestField::get_FieldNum));
    return row;
}

void ExportTestFieldRow::setNumber(std::int32_t n)
{
    number = n;
    cells[kOrdCell] = QStringLiteral(" ") + QString::number(n);
}

} // namespace desk
