#include "desk/export/ExportTestFieldRow.h"

#include "desk/export/ExportCodes.h"
#include "desk/server/ExportTemplateCalls.h"

namespace desk {

namespace {
constexpr int kTypeCell = 5;
constexpr int kOrdCell = 8;
} // namespace

ExportTestFieldRow ExportTestFieldRow::of(const ExportTestFieldHandle& f,
                                          const ExportTestFieldRow* previous)
{
    const bool detail = readText(f, ExportTestFieldText::Level) == ExportCodes::kDetailLevel;
    const std::int32_t type = readNumber(f, ExportTestFieldNumber::TestType);
    QString typeText = ExportCodes::TestListText(type);
    if (typeText.isEmpty() && previous) typeText = previous->cells.at(kTypeCell);
    ExportTestFieldRow row;
    row.cells = QStringList{
        readText(f, ExportTestFieldText::Name),
        detail ? QString() : QString::number(readNumber(f, ExportTestFieldNumber::Line) + 1LL),
        QString::number(readNumber(f, ExportTestFieldNumber::Column) + 1LL),
        QString::number(readNumber(f, ExportTestFieldNumber::Width)),
        detail ? QStringLiteral("Detail") : QStringLiteral("Page"),
        typeText,
        readText(f, ExportTestFieldText::Value).trimmed(),
        readText(f, ExportTestFieldText::TestForTrue) == QStringLiteral("1") ? QStringLiteral("Yes")
                                                                             : QStringLiteral("No"),
        QString()};
    row.setNumber(readNumber(f, ExportTestFieldNumber::Number));
    return row;
}

void ExportTestFieldRow::setNumber(std::int32_t n)
{
    number = n;
    cells[kOrdCell] = QStringLiteral(" ") + QString::number(n);
}

} // namespace desk
