/*
 * Holds the rules of the test field editor: which inputs it needs, what it shows and what OK
 * stores. Load takes the new-field path when field_ is empty and the edit path otherwise, and
 * leaves types_, newField_ and comboShown_ for OK. OK runs the checks shared with other field
 * kinds, then the literal rule, and only then fills a copy of the field. The copy is filed into a
 * definition where the checks supply one, and reaches the edited field last, so a refusal changes
 * nothing in it.
 */
#include "desk/indexdefs/frmIndexTestFieldEditLogic.h"
#include "desk/common/BoxWidth.h"
#include "desk/indexdefs/IndexCodes.h"

#include <limits>

namespace desk {

using namespace indexcodes;

namespace {

constexpr FieldKind kTestField{"Index Test Field Name is required.",
                               "Index Test Field Name must be unique.",
                               "Row is required for page level Index Test Field.",
                               static_cast<std::int32_t>(widths::IndexTestFieldPlace.high), true};
// The same width limits the literal box, so preset and typed literals are cut to what the box
// accepts.
constexpr int kLiteralLength = static_cast<int>(widths::TestLiteral.characters());

} // namespace

bool frmIndexTestFieldEditLogic::literalEnabled(int typeIndex) const
{
    return types_.codeAt(typeIndex) == kLiteralTest;
}

frmIndexTestFieldEditLogic::Form frmIndexTestFieldEditLogic::Load()
{
    Ok_ = false;
    Form form;
    types_ = form.type = CodeChoice(testTypeEditorTexts(), 1, 1);
    if (!field_) {
        newField_ = true;
        if (IndexName_) {
            form.indexLabel = *IndexName_;
        } else {
            // Names set by the caller win over the profile's. Names read from the profile are kept
            // in IndexList_, so a later load would not read them again.
            if (!IndexList_) {
                if (!ReportProfile_) {
                    form.close = true;
                    return form;
                }
                IndexList_ = profileIndexNames();
                if (!IndexList_) {
                    form.close = true;
                    form.box = unreadIndexNamesBox();
                    return form;
                }
            }
            // Index names alone are not enough: OK passes the field list and the profile to the
            // checks, and at least one of them must be there.
            if (!FieldList_ && !ReportProfile_) {
                form.close = true;
                return form;
            }
            form.comboShown = comboShown_ = true;
            form.indexNames = *IndexList_;
        }
        form.caption = QStringLiteral("New Index Test Field");
        // From here field_ is no longer empty; newField_ carries the difference to OK.
        field_ = std::make_shared<clsIndexTestField>();
        form.entry = presetEntry();
        form.literal = Literal_.left(kLiteralLength);
        return form;
    }
    newField_ = false;
    if (!FieldList_ && !ReportProfile_) {
        form.close = true;
        return form;
    }
    form.entry.name = field_->FieldName;
    form.indexLabel = field_->IndexName;
    form.entry.row = QString::number(field_->Row);
    form.entry.column = QString::number(field_->Column);
    form.entry.length = QString::number(field_->Length);
    // Shown at its full stored length, unlike a preset literal, which is cut.
    form.literal = field_->Literal;
    // Replaces the list made at the top, so that types_ and the rows on screen agree on the stored
    // type.
    types_ = form.type = CodeChoice(testTypeEditorTexts(), 1, field_->TestType);
    form.entry.detail = isDetail(field_->Level);
    form.trueTest = field_->TrueTest;
    return form;
}

FieldOkAnswer frmIndexTestFieldEditLogic::OK(const Entry& entry)
{
    // Stand-alone: no field list, the index chosen in the combo and filed into the profile.
    const bool standAlone = !FieldList_ && comboShown_ && ReportProfile_;
    // Null for a new field, which has no former name; otherwise the name before this edit, as the
    // field is not written until the end.
    const QString* edited = newField_ ? nullptr : &field_->FieldName;
    const FieldChecks checks = checkFieldEntry(
        kTestField, entry, standAlone, FieldList_.value_or(QStringList()), ReportProfile_, edited);
    if (checks.answer.box) return checks.answer;
    const bool literal = literalEnabled(entry.typeIndex);
    // Reached only when the shared checks pass, so their messages come first. Only an empty
    // literal is refused; a single blank counts as one.
    if (literal && entry.literal.isEmpty())
        return FieldOkAnswer{
            ui::MessageBoxRequest{QStringLiteral("Literal is required for literal test."),
                                  ui::vbOKOnly, QString()},
            FieldFocus::Literal};

    clsIndexTestField written = *field_;
    writePlacement(written, entry, checks, newField_, comboShown_);
    written.TestType = types_.codeAt(entry.typeIndex);
    // A literal the loaded test type holds stays with it while the type is untouched, also
    // one the dialog cannot offer for change.
    const bool untouched = !newField_ && written.TestType == field_->TestType;
    // Say a field of a non-literal type holds the literal AB. Leaving the type alone keeps AB,
    // moving to another non-literal type empties it, and moving to the literal test takes the
    // typed text, cut to length.
    written.Literal = literal     ? entry.literal.left(kLiteralLength)
                      : untouched ? field_->Literal
                                  : QString();
    written.TrueTest = entry.trueTest;

    // A separate copy goes into the definition, so later changes to the edited field do not reach
    // the filed one.
    if (checks.definition) {
        auto filed = std::make_shared<clsIndexTestField>(written);
        if (auto refused =
                fileStandAlone(*checks.definition, checks.existing, ReportProfile_, written.Level,
                               [&](clsIndexDef& definition) {
                                   return definition.IndexTestFields().add(filed->FieldName, filed);
                               }))
            return FieldOkAnswer{std::move(refused), FieldFocus::None};
    }
    *field_ = written;
    // Set only after the field is written, since the dialog closes on it.
    Ok_ = true;
    return {};
}

} // namespace desk
