#include "desk/indexdefs/FieldEditorLogic.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/IndexName.h"
#include "desk/common/NumberBox.h"
#include "desk/indexdefs/IndexCodes.h"
#include "desk/server/IndexDefCalls.h"

#include <algorithm>

namespace desk {

namespace {

// The index field and test field names take the same width.
static_assert(widths::IndexFieldName.width == widths::TestFieldName.width);
constexpr int kNameLength = static_cast<int>(widths::IndexFieldName.characters());

FieldOkAnswer refusal(const QString& text, FieldFocus focus)
{
    FieldOkAnswer answer;
    answer.box = ui::MessageBoxRequest{text, ui::vbOKOnly, QString()};
    answer.focus = focus;
    return answer;
}

template <class Record> QStringList keysOf(const NamedCollection<Record>& records)
{
    QStringList keys;
    for (const auto& entry : records)
        keys << entry.key;
    return keys;
}

// What a row, column or length box gives: the number, read whole with the one reader of
// typed numbers, or the refusal. Empty, 0 or below 1 is missing; a number beyond what the
// record keeps is named with the range, so that a mistyped digit too many is not taken for
// an empty box; a fraction or trailing text is refused saying why, never rounded or cut.
struct Placed {
    std::optional<std::int32_t> value; // the number read, 0 for an empty box
    std::optional<FieldOkAnswer> refusal;
};

Placed placing(const QString& text, std::int32_t largest, const QString& required,
               const QString& label, FieldFocus focus)
{
    if (text.trimmed().isEmpty()) return {0, refusal(required, focus)};
    const BoxNumber read =
        NumberBox().read(text, {0, largest,
                                label + QStringLiteral(" must be between 1 and ") +
                                    QString::number(largest) + QLatin1Char('.')});
    if (!read.value) return {std::nullopt, refusal(read.refusal, focus)};
    if (*read.value < 1) return {read.value, refusal(required, focus)};
    return {read.value, std::nullopt};
}

bool listed(const QStringList& names, const QString& name)
{
    for (const QString& each : names)
        if (each.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

std::optional<QStringList> FieldEditorInputs::profileIndexNames() const
{
    QStringList names;
    if (!ReportProfile_) return names;
    const std::optional<QStringList> stored = indexDefinitionNames(ReportProfile_);
    if (!stored) return std::nullopt;
    // A name is offered once whatever its letter case: it files into the profile's first
    // definition of that name.
    for (const QString& name : *stored)
        if (!holdsIndexName(names, name)) names << name;
    return names;
}

ui::MessageBoxRequest FieldEditorInputs::unreadIndexNamesBox()
{
    return {QStringLiteral("The index definitions of the report profile could not be read."),
            ui::vbOKOnly | ui::vbCritical, QString()};
}

FieldEntry FieldEditorInputs::presetEntry() const
{
    FieldEntry entry;
    entry.name = FieldName_.left(kNameLength);
    entry.row = QString::number(Row_);
    entry.column = QString::number(Column_);
    entry.length = QString::number(Length_);
    entry.detail = Level_ == indexcodes::kDetail;
    return entry;
}

FieldChecks checkFieldEntry(const FieldKind& kind, const FieldEntry& entry, bool standAlone,
                            const QStringList& fieldList, const ReportProfileHandle& profile,
                            const QString* editedName)
{
    FieldChecks checks;
    if (entry.name.isEmpty()) {
        checks.answer = refusal(QString::fromLatin1(kind.nameRequired), FieldFocus::Name);
        return checks;
    }
    checks.names = fieldList;
    if (standAlone) {
        const QString index = entry.indexName.trimmed();
        if (index.isEmpty()) {
            checks.answer =
                refusal(QStringLiteral("Index Name is required."), FieldFocus::IndexCombo);
            return checks;
        }
        // Loaded again on every press, so a second OK sees what the profile holds then.
        checks.definition = std::make_shared<clsIndexDef>();
        checks.definition->IndexName = index;
        checks.existing = profile && checks.definition->Initialize(profile);
        // A test field's name and order number go with the definition's test fields, an
        // index field's with its fields.
        checks.names = kind.testFields ? keysOf(checks.definition->IndexTestFields())
                                       : keysOf(checks.definition->IndexFields());
    }
    checks.nextOrder = static_cast<std::int32_t>(checks.names.size()) + 1;
    if (checks.definition) {
        const auto after = [&](const auto& records) {
            for (const auto& each : records)
                checks.nextOrder = std::max(checks.nextOrder, each.item->OrderNumber + 1);
        };
        if (kind.testFields)
            after(checks.definition->IndexTestFields());
        else
            after(checks.definition->IndexFields());
    }
    if (listed(checks.names, entry.name) && !(editedName && *editedName == entry.name)) {
        checks.answer = refusal(QString::fromLatin1(kind.nameUnique), FieldFocus::Name);
        return checks;
    }
    const Placed row = placing(entry.row, kind.largest, QString::fromLatin1(kind.rowRequired),
                               QStringLiteral("Row"), FieldFocus::Row);
    if (!entry.detail && row.refusal) {
        checks.answer = *row.refusal;
        return checks;
    }
    const Placed column = placing(entry.column, kind.largest, QStringLiteral("Column is required."),
                                  QStringLiteral("Column"), FieldFocus::Column);
    if (column.refusal) {
        checks.answer = *column.refusal;
        return checks;
    }
    const Placed length = placing(entry.length, kind.largest, QStringLiteral("Length is required."),
                                  QStringLiteral("Length"), FieldFocus::Length);
    if (length.refusal) {
        checks.answer = *length.refusal;
        return checks;
    }
    // At detail level the row is not asked for, but what the box holds is still kept.
    checks.rowInRange = row.value.has_value();
    checks.row = row.value.value_or(0);
    checks.column = *column.value;
    checks.length = *length.value;
    return checks;
}

std::optional<ui::MessageBoxRequest>
fileStandAlone(clsIndexDef& definition, bool existing, const ReportProfileHandle& profile,
               const QString& level, const std::function<bool(clsIndexDef&)>& addRecord)
{
    const auto written = [&] {
        // A record its definition does not take is never reported as filed.
        if (!addRecord(definition)) return false;
        if (!existing) {
            definition.Level = level;
            return definition.Add(profile);
        }
        if (level == indexcodes::kDetail) {
            definition.Level = indexcodes::kDetail;
            // As the definition editor does: a detail index is never a security index.
            definition.SecurityIndex = false;
        }
        return definition.Update(profile);
    };
    if (written()) return std::nullopt;
    // The profile refused the definition (ten indexes already, or more fields than an
    // index takes); the user hears of it and the dialog stays open.
    return ui::MessageBoxRequest{existing ? QStringLiteral("Error updating Index.")
                                          : QStringLiteral("Error adding Index."),
                                 ui::vbOKOnly, QString()};
}

} // namespace desk
