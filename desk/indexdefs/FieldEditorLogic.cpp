#include "desk/indexdefs/FieldEditorLogic.h"
#include "desk/common/AutomationText.h"
#include "desk/indexdefs/AutomationWalk.h"
#include "desk/indexdefs/BoxNumber.h"
#include "desk/indexdefs/IndexCodes.h"

namespace desk {

using qvlink::IIndexDef;
using qvlink::IReportProfile;

namespace {

constexpr int kNameLength = 30;

FieldOkAnswer refusal(const QString& text, FieldFocus focus)
{
    FieldOkAnswer answer;
    answer.box = ui::MessageBoxRequest{text, ui::vbOKOnly, QString()};
    answer.focus = focus;
    return answer;
}

bool listed(const QStringList& names, const QString& name)
{
    for (const QString& each : names)
        if (each.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

QStringList FieldEditorInputs::profileIndexNames() const
{
    QStringList names;
    if (!ReportProfile_) return names;
    walkDefinitions(*ReportProfile_, [&](const com::ComPtr<IIndexDef>& definition) {
        com::Bstr name;
        if (definition && win::SUCCEEDED(definition->get_Name(name.out()))) names << fromBstr(name);
    });
    return names;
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
                            const QStringList& fieldList, IReportProfile* profile,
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
        checks.existing = profile && checks.definition->Initialize(*profile);
        checks.names.clear();
        for (const auto& item : checks.definition->IndexFields())
            checks.names << item.key;
    }
    if (listed(checks.names, entry.name) && !(editedName && *editedName == entry.name)) {
        checks.answer = refusal(QString::fromLatin1(kind.nameUnique), FieldFocus::Name);
        return checks;
    }
    const auto row = boxnumber::placing(entry.row, kind.largest);
    if (!entry.detail && !row) {
        checks.answer = refusal(QString::fromLatin1(kind.rowRequired), FieldFocus::Row);
        return checks;
    }
    const auto column = boxnumber::placing(entry.column, kind.largest);
    if (!column) {
        checks.answer = refusal(QStringLiteral("Column is required."), FieldFocus::Column);
        return checks;
    }
    const auto length = boxnumber::placing(entry.length, kind.largest);
    if (!length) {
        checks.answer = refusal(QStringLiteral("Length is required."), FieldFocus::Length);
        return checks;
    }
    // At detail level the row is not asked for, but what the box holds is still kept.
    const auto anyRow = boxnumber::rounded(entry.row, kind.largest);
    checks.rowInRange = anyRow.has_value();
    checks.row = anyRow.value_or(0);
    checks.column = *column;
    checks.length = *length;
    return checks;
}

std::optional<ui::MessageBoxRequest>
fileStandAlone(clsIndexDef& definition, bool existing, IReportProfile& profile,
               const QString& level, const std::function<void(clsIndexDef&)>& addRecord)
{
    addRecord(definition);
    bool written = false;
    if (!existing) {
        definition.Level = level;
        written = definition.Add(profile);
    } else {
        if (level == indexcodes::kDetail) {
            definition.Level = indexcodes::kDetail;
            // As the definition editor does: a detail index is never a security index.
            definition.SecurityIndex = false;
        }
        written = definition.Update(profile);
    }
    if (written) return std::nullopt;
    // The profile refused the definition (ten indexes already, or more fields than an
    // index takes); the user hears of it and the dialog stays open.
    return ui::MessageBoxRequest{existing ? QStringLiteral("Error updating Index.")
                                          : QStringLiteral("Error adding Index."),
                                 ui::vbOKOnly, QString()};
}

} // namespace desk
