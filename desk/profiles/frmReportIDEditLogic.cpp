/*
 * Turns an identifier record into the editor's four texts and the entered texts back into the
 * record. Load chooses between a new and an existing record and prepares what is shown; OK reads
 * the entries through the number boxes Load set up and stops at the first refusal. The fields are
 * written only after the last check, so a refused OK leaves them as they were.
 */
#include "desk/profiles/frmReportIDEditLogic.h"

#include "desk/common/BoxWidth.h"

#include <limits>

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
        // The name sits at index 0, so number i goes to texts_[i + 1]: presets 3, 12 and 8 give
        // row "3", column "12" and length "8".
        for (int i = 0; i < 3; ++i) {
            numbers_[i] = NumberBox();
            texts_[i + 1] = QString::number(presets_[i]);
        }
        return;
    }
    caption_ = QStringLiteral("Edit Report ID: ") + record_->IDName;
    texts_[0] = record_->IDName;
    const std::int32_t loaded[] = {record_->Row, record_->Column, record_->Length};
    for (int i = 0; i < 3; ++i) {
        numbers_[i] = NumberBox(loaded[i]);
        texts_[i + 1] = numbers_[i].shown();
    }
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
    // The record's own name is let through before the list is asked: an edit that leaves "Date" as
    // it is would otherwise be refused for matching its own entry there.
    if (trimmed != record_->IDName && list_ && list_->contains(trimmed))
        return Refusal{exclamation(QStringLiteral("Report ID Name must be unique.")), Box::Name};
    // Each number is read whole or refused saying why; one nobody touched goes back as the
    // record held it, whatever it is.
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // This range alone lets a typed 40000 through; whether it fits the profile is left to the
    // width check below.
    const BoxNumber rowNumber =
        numbers_[0].read(row, {1, most, QStringLiteral("Invalid Row value.")});
    if (!rowNumber.value) return Refusal{exclamation(rowNumber.refusal), Box::Row};
    const BoxNumber columnNumber =
        numbers_[1].read(column, {1, most, QStringLiteral("Invalid Column value.")});
    if (!columnNumber.value) return Refusal{exclamation(columnNumber.refusal), Box::Column};
    const BoxNumber lengthNumber = numbers_[2].read(
        length, {1, MaxLength,
                 QStringLiteral("Specify a Length between 1 and ") + QString::number(MaxLength)});
    if (!lengthNumber.value)
        return Refusal{exclamation(lengthNumber.refusal, QStringLiteral("Invalid Length value")),
                       Box::Length};
    // The profile holds row, column and length in 16 bits: a number typed beyond them would
    // be stored as another one.
    const std::pair<const FieldWidth&, std::pair<const BoxNumber&, Box>> numbers[] = {
        {widths::ReportIdRow, {rowNumber, Box::Row}},
        {widths::ReportIdColumn, {columnNumber, Box::Column}},
        {widths::ReportIdLength, {lengthNumber, Box::Length}}};
    // Runs after all three ranges, so a typed row of 70000 with a typed length of 51 is answered
    // for the length first. Untouched numbers are skipped, or a loaded one that is too wide would
    // block OK.
    for (const auto& [width, number] : numbers)
        if (number.first.touched)
            if (auto refused = numberRefusal(width, *number.first.value))
                return Refusal{*refused, number.second};
    // SequenceNumber is not assigned here: an edited identifier keeps the number its criteria name
    // it by.
    record_->IDName = name;
    record_->Row = *rowNumber.value;
    record_->Column = *columnNumber.value;
    record_->Length = *lengthNumber.value;
    ok_ = true;
    return std::nullopt;
}

} // namespace desk
