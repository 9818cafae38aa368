/*
 * Decides what the index field editor shows and what an accepted entry writes. Load treats a
 * missing field_ as a new field, checks the inputs that case needs and returns either a filled
 * Form or one marked close. It leaves types_, shownCentury_, newField_ and comboShown_ behind for
 * OK, which uses them to turn the list row into a code and to recognise an untouched entry. OK
 * works on a copy and writes it to the field last, so a refusal leaves the field as it was.
 */
#include "desk/indexdefs/frmIndexFieldEditLogic.h"
#include "desk/common/BoxWidth.h"
#include "desk/indexdefs/IndexCodes.h"

#include <limits>

namespace desk {

using namespace indexcodes;

namespace {

// IIndexFld keeps row, column and length in 16 bits.
constexpr FieldKind kIndexField{"Index Field Name is required.", "Index Field Name must be unique.",
                                "Row is required for page level Index Field.",
                                static_cast<std::int32_t>(widths::IndexFieldPlace.high), false};

ui::MessageBoxRequest listRequired(const char* text)
{
    return ui::MessageBoxRequest{QString::fromLatin1(text), ui::vbOKOnly + ui::vbInformation,
                                 QString()};
}

} // namespace

bool frmIndexFieldEditLogic::centuryEnabled(int typeIndex) const
{
    return hasTwoDigitYear(types_.codeAt(typeIndex));
}

frmIndexFieldEditLogic::Form frmIndexFieldEditLogic::Load()
{
    // Cleared first, so that a load that closes early cannot leave an earlier success standing.
    Ok_ = false;
    Form form;
    // A new field starts with code 1; the edit path builds the list again around the stored type.
    types_ = form.type = CodeChoice(fieldTypeEditorTexts(), 1, 1);
    shownCentury_ = form.century;
    if (!field_) {
        newField_ = true;
        if (IndexName_) {
            if (!FieldList_) {
                form.close = true;
                form.box = listRequired("IndexField list required to continue");
                return form;
            }
            form.indexLabel = *IndexName_;
        } else {
            if (!ReportProfile_) {
                form.close = true;
                form.box = listRequired("ReportProfile required to continue");
                return form;
            }
            // No value closes the editor, whereas an empty list of names is let through.
            const std::optional<QStringList> names = profileIndexNames();
            if (!names) {
                form.close = true;
                form.box = unreadIndexNamesBox();
                return form;
            }
            form.comboShown = comboShown_ = true;
            form.indexNames = *names;
        }
        form.caption = QStringLiteral("New Index Field");
        // With field_ now set, only newField_ still tells OK that the field is new.
        field_ = std::make_shared<clsIndexField>();
        form.entry = presetEntry();
        return form;
    }
    newField_ = false;
    if (!FieldList_) {
        form.close = true;
        form.box = listRequired("IndexField list required to continue");
        return form;
    }
    form.entry.name = field_->FieldName;
    form.indexLabel = field_->IndexName;
    form.entry.row = QString::number(field_->Row);
    form.entry.column = QString::number(field_->Column);
    form.entry.length = QString::number(field_->Length);
    // Any other stored value is shown as cross century: a stored 7 appears as 3, while field_
    // keeps the 7.
    form.century = field_->DateProcess == k20thCentury || field_->DateProcess == k21stCentury
                       ? field_->DateProcess
                       : kCrossCentury;
    types_ = form.type = CodeChoice(fieldTypeEditorTexts(), 1, field_->FieldType);
    // Remembers the century as shown, not as stored, because OK compares it with the option it
    // gets back.
    shownCentury_ = form.century;
    form.entry.detail = isDetail(field_->Level);
    form.sortAscending = field_->SortAscending;
    return form;
}

FieldOkAnswer frmIndexFieldEditLogic::OK(const Entry& entry)
{
    // Load lets a missing field list through only for a new field without an index name, so its
    // absence is enough to tell.
    const bool standAlone = !FieldList_;
    // Points into the field itself, which stays unchanged until the checks are over; a new field
    // has no earlier name to pass.
    const QString* edited = newField_ ? nullptr : &field_->FieldName;
    const FieldChecks checks = checkFieldEntry(
        kIndexField, entry, standAlone, FieldList_.value_or(QStringList()), ReportProfile_, edited);
    if (checks.answer.box) return checks.answer;

    clsIndexField written = *field_;
    writePlacement(written, entry, checks, newField_, comboShown_);
    written.FieldType = types_.codeAt(entry.typeIndex);
    // With a stored 7 shown as 3, an unchanged type and option 3 keep the 7. Choosing another
    // century, or another type, stores the chosen option, or kNoCentury where the type has no
    // two-digit year.
    const bool untouched =
        !newField_ && written.FieldType == field_->FieldType && entry.century == shownCentury_;
    written.DateProcess = untouched                            ? field_->DateProcess
                          : hasTwoDigitYear(written.FieldType) ? entry.century
                                                               : kNoCentury;
    written.SortAscending = entry.sortAscending;

    // The definition receives a separate copy of the field. If filing is refused, the return comes
    // before the field is written and Ok_ stays false.
    if (checks.definition) {
        auto filed = std::make_shared<clsIndexField>(written);
        if (auto refused = fileStandAlone(*checks.definition, checks.existing, ReportProfile_,
                                          written.Level, [&](clsIndexDef& definition) {
                                              return definition.IndexFields().add(filed->FieldName,
                                                                                  filed);
                                          }))
            return FieldOkAnswer{std::move(refused), FieldFocus::None};
    }
    *field_ = written;
    Ok_ = true;
    return {};
}

} // namespace desk
