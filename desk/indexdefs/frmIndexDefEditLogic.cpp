/*
 * Keeps a working copy of one index definition and turns each change of its fields into the level,
 * flags and rows a dialog shows. A definition or a list of names is set first, then Load runs; the
 * field methods need the copy that this leaves in place. Adds, edits and deletions go through the
 * two row lists into the copy's collections, mark the copy as touched and work out its level
 * again. The security choice and a new index's name stay outside the copy until OK has passed its
 * checks.
 */
#include "desk/indexdefs/frmIndexDefEditLogic.h"
#include "desk/common/IndexName.h"
#include "desk/indexdefs/IndexCodes.h"

namespace desk {

using namespace indexcodes;

namespace {

ui::MessageBoxRequest box(const QString& text, std::int32_t style = ui::vbOKOnly)
{
    ui::MessageBoxRequest request;
    request.text = text;
    request.style = style;
    return request;
}

// The row column shows nothing at detail level.
QString rowText(const QString& level, std::int32_t row)
{
    return isDetail(level) ? QString() : QString::number(row);
}

template <class Record> QStringList namesOf(const FieldRows<Record>& rows)
{
    QStringList names;
    for (int row = 0; row < rows.size(); ++row)
        names << rows.at(row)->FieldName;
    return names;
}

} // namespace

// Fills a fresh object, so a pointer handed out earlier by IndexCls() keeps its own content.
void frmIndexDefEditLogic::setIndexCls(const clsIndexDef& definition)
{
    IndexCls_ = std::make_shared<clsIndexDef>();
    IndexCls_->Copy(definition);
}

// A definition wins over a list when both were set. With neither, only the box is answered and no
// copy exists, so no field method may follow. Run it once per object: newIndex_ and touched_ are
// not reset here.
frmIndexDefEditLogic::LoadAnswer frmIndexDefEditLogic::Load()
{
    Ok_ = false;
    LoadAnswer answer;
    if (!IndexCls_ && !IndexList_) {
        answer.box = box(QStringLiteral("Need IndexDef or IndexList to proceed"),
                         ui::vbOKOnly + ui::vbInformation);
        return answer;
    }
    if (!IndexCls_) {
        newIndex_ = true;
        answer.newIndex = true;
        answer.caption = QStringLiteral("New Index Definition");
        IndexCls_ = std::make_shared<clsIndexDef>();
    } else {
        answer.nameLabel = IndexCls_->IndexName;
        answer.caption = QStringLiteral("Edit Index Definition: ") + IndexCls_->IndexName;
        // Both start from the stored flag, so ticking the box and clearing it again counts as no
        // change.
        securityChecked_ = loadedSecurity_ = IndexCls_->SecurityIndex;
        fields_.load(IndexCls_->IndexFields());
        tests_.load(IndexCls_->IndexTestFields());
        // Shown as loaded: a stored type and flag are the definition's until the user changes
        // its fields (a detail index stored as a security index shows the box ticked).
        securityEnabled_ = !detailFields();
        return answer;
    }
    // Only a new index gets here; without detail fields it starts at page level with the security
    // box enabled.
    ApplyIndexLevel();
    return answer;
}

void frmIndexDefEditLogic::Cancel()
{
    Ok_ = false;
    IndexCls_.reset();
}

// One detail record in either list is enough: three page fields and one detail test field give
// true. Two empty lists give false.
bool frmIndexDefEditLogic::detailFields() const
{
    bool detail = false;
    for (const auto& entry : IndexCls_->IndexFields())
        detail = detail || isDetail(entry.item->Level);
    for (const auto& entry : IndexCls_->IndexTestFields())
        detail = detail || isDetail(entry.item->Level);
    return detail;
}

// The level goes into the copy at once, while the security choice waits in securityChecked_ until
// OK.
void frmIndexDefEditLogic::ApplyIndexLevel()
{
    const bool detail = detailFields();
    IndexCls_->Level = detail ? kDetail : kPage;
    // A detail index is never a security index; leaving detail level enables the box again
    // but leaves it unchecked.
    if (detail) securityChecked_ = false;
    securityEnabled_ = !detail;
}

frmIndexDefEditLogic::Cells frmIndexDefEditLogic::ShowIndexFieldRow(const clsIndexField& field)
{
    return {field.FieldName,
            rowText(field.Level, field.Row),
            QString::number(field.Column),
            QString::number(field.Length),
            levelText(field.Level),
            fieldTypeListText(field.FieldType),
            centuryListText(field.FieldType, field.DateProcess),
            sortText(field.SortAscending)};
}

frmIndexDefEditLogic::Cells frmIndexDefEditLogic::ShowTestFieldRow(const clsIndexTestField& field)
{
    return {field.FieldName,
            rowText(field.Level, field.Row),
            QString::number(field.Column),
            QString::number(field.Length),
            levelText(field.Level),
            testTypeListText(field.TestType),
            field.Literal.trimmed(),
            trueTestText(field.TrueTest)};
}

// With 4 rows and rows 1 and 3 selected, moveUp is true because row 0 is free, moveDown is false
// because row 3 is last, remove is true and edit is false. An empty selection turns all four off.
frmIndexDefEditLogic::Buttons frmIndexDefEditLogic::buttonsFor(const Rows& selected, int rowCount)
{
    Buttons buttons;
    const bool any = !selected.empty();
    buttons.moveUp = any && !selected.count(0);
    buttons.moveDown = any && !selected.count(rowCount - 1);
    buttons.remove = any;
    buttons.edit = selected.size() == 1;
    return buttons;
}

// The profile object takes six of each; the editor says so at New rather than letting the
// definitions dialog's OK fail on a definition the user has already confirmed.
std::optional<ui::MessageBoxRequest> frmIndexDefEditLogic::newFieldRefusal() const
{
    // The box text spells out its number, so it has to change together with kMaxFields.
    if (fields_.size() < kMaxFields) return std::nullopt;
    return box(QStringLiteral("An index can have at most 6 Index Fields."));
}

std::optional<ui::MessageBoxRequest> frmIndexDefEditLogic::newTestFieldRefusal() const
{
    if (tests_.size() < kMaxTestFields) return std::nullopt;
    return box(QStringLiteral("An index can have at most 6 Index Test Fields."));
}

QStringList frmIndexDefEditLogic::fieldNames() const
{
    return namesOf(fields_);
}
QStringList frmIndexDefEditLogic::testFieldNames() const
{
    return namesOf(tests_);
}

// A refused name leaves touched_ and the level alone, so a failed add does not count as a change.
bool frmIndexDefEditLogic::addField(std::shared_ptr<clsIndexField> field)
{
    const bool added = fields_.append(IndexCls_->IndexFields(), std::move(field));
    if (added) {
        touched_ = true;
        ApplyIndexLevel();
    }
    return added;
}

bool frmIndexDefEditLogic::addTestField(std::shared_ptr<clsIndexTestField> field)
{
    const bool added = tests_.append(IndexCls_->IndexTestFields(), std::move(field));
    if (added) {
        touched_ = true;
        ApplyIndexLevel();
    }
    return added;
}

// The record already carries its new values here, so the old name has to come from the caller.
void frmIndexDefEditLogic::fieldEdited(int row, const QString& oldName)
{
    fields_.refile(IndexCls_->IndexFields(), row, oldName);
    touched_ = true;
    ApplyIndexLevel();
}

void frmIndexDefEditLogic::testFieldEdited(int row, const QString& oldName)
{
    tests_.refile(IndexCls_->IndexTestFields(), row, oldName);
    touched_ = true;
    ApplyIndexLevel();
}

// Removing the last detail record brings the index back to page level and enables the security box
// again.
void frmIndexDefEditLogic::deleteFields(const Rows& selected)
{
    fields_.remove(IndexCls_->IndexFields(), selected);
    touched_ = true;
    ApplyIndexLevel();
}

void frmIndexDefEditLogic::deleteTestFields(const Rows& selected)
{
    tests_.remove(IndexCls_->IndexTestFields(), selected);
    touched_ = true;
    ApplyIndexLevel();
}

// A failed check returns before anything is written to the copy, and names the place to put the
// focus.
frmIndexDefEditLogic::OkAnswer frmIndexDefEditLogic::OK(const QString& nameText)
{
    OkAnswer answer;
    // Load sets newIndex_ only when a list was given, so IndexList_ holds a value in this branch.
    if (newIndex_) {
        if (nameText.isEmpty()) {
            answer.box = box(QStringLiteral("Index Name is required."));
            answer.focus = Focus::IndexName;
            return answer;
        }
        // A name that differs from a listed one only in case is that index's name.
        if (holdsIndexName(*IndexList_, nameText)) {
            answer.box = box(QStringLiteral("Index Name must be unique."));
            answer.focus = Focus::IndexName;
            return answer;
        }
    }
    // A definition only looked at goes back as it was loaded, whatever it holds.
    if (!changed()) {
        // A new index always counts as changed, so only an existing definition leaves here, even
        // one without index fields.
        Ok_ = true;
        return answer;
    }
    // Test fields alone do not satisfy this, and an existing definition stripped of its index
    // fields is refused too.
    if (IndexCls_->IndexFields().empty()) {
        answer.box = box(QStringLiteral("At least one Index Field must be defined."));
        answer.focus = Focus::NewField;
        return answer;
    }
    if (newIndex_) IndexCls_->IndexName = nameText;
    IndexCls_->SecurityIndex = securityChecked_;
    // A change of the security box alone leaves touched_ false, so the records are not renumbered.
    if (touched_) {
        fields_.renumber();
        tests_.renumber();
    }
    Ok_ = true;
    return answer;
}

} // namespace desk
