#include "desk/profiles/frmReportIDEditLogic.h"

#include "desk/common/BoxWidth.h"
#include "desk/server/LeadingNumber.h"

namespace desk {

namespace {

ui::MessageBoxRequest exclamation(const QString& text, const QString& title = {})
{
    return {text, ui::vbOKOnly | ui::vbExclamation, title};
}

} // namespace

void frmReportIDEditLogic::Load()
{
    ok_ = false;
    if (!record_) {
        record_ = clsReportID{};
        caption_ = QStringLiteral("New Report ID");
        texts_[0].clear();
        for (int i = 0; i < 3; ++i)
            texts_[i + 1] = QString::number(presets_[i]);
        return;
    }
    caption_ = QStringLiteral("Edit Report ID: ") + record_->IDName;
    texts_[0] = record_->IDName;
    texts_[1] = QString::number(record_->Row);
    texts_[2] = QString::number(record_->Column);
    texts_[3] = QString::number(record_->Length);
}

std::optional<frmReportIDEditLogic::Refusal> frmReportIDEditLogic::OK(const QString& name,
                                                                      const QString& row,
                                                                      const QString& column,
                                                                      const QString& length)
{
    if (!record_) record_ = clsReportID{};
    if (name.isEmpty())
        return Refusal{exclamation(QStringLiteral("Report ID Name is required.")), Box::Name};
    if (auto refused = textRefusal(widths::ReportIdName, name)) return Refusal{*refused, Box::Name};
    const QString trimmed = name.trimmed();
    if (trimmed != record_->IDName && list_ && list_->contains(trimmed))
        return Refusal{exclamation(QStringLiteral("Report ID Name must be unique.")), Box::Name};
    // The checks look at the numbers as they will be stored, so a row of 0.4 (stored as 0)
    // is refused like 0, and one beyond a 32-bit number like any invalid row.
    const auto rowNumber = wholeNumberIn(row, 1);
    if (!rowNumber) return Refusal{exclamation(QStringLiteral("Invalid Row value.")), Box::Row};
    const auto columnNumber = wholeNumberIn(column, 1);
    if (!columnNumber)
        return Refusal{exclamation(QStringLiteral("Invalid Column value.")), Box::Column};
    const auto lengthNumber = wholeNumberIn(length, 1);
    if (!lengthNumber || *lengthNumber > MaxLength)
        return Refusal{exclamation(QStringLiteral("Specify a Length between 1 and ") +
                                       QString::number(MaxLength),
                                   QStringLiteral("Invalid Length value")),
                       Box::Length};
    // The profile holds row, column and length in 16 bits: a number beyond them would be
    // stored as another one.
    const std::pair<const FieldWidth&, std::pair<std::int32_t, Box>> numbers[] = {
        {widths::ReportIdRow, {*rowNumber, Box::Row}},
        {widths::ReportIdColumn, {*columnNumber, Box::Column}},
        {widths::ReportIdLength, {*lengthNumber, Box::Length}}};
    for (const auto& [width, number] : numbers)
        if (auto refused = numberRefusal(width, number.first))
            return Refusal{*refused, number.second};
    record_->IDName = name;
    record_->Row = *rowNumber;
    record_->Column = *columnNumber;
    record_->Length = *lengthNumber;
    ok_ = true;
    return std::nullopt;
}

} // namespace desk
