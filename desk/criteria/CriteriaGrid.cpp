#include "desk/criteria/CriteriaGrid.h"

#include "desk/common/CodeChoice.h"
#include "desk/common/Common.h"
#include "desk/common/StoredText.h"
#include "desk/criteria/LoadedCriteria.h"
#include "desk/server/SearchCriteriaRead.h"

#include <algorithm>

namespace desk {

namespace {

const QString kBetween = QStringLiteral("BW");
const QString kEnd = QStringLiteral("END");
constexpr std::int32_t kBetweenCode = 7;
constexpr std::int32_t kEndCode = 3;
constexpr std::int32_t kNumeric = 1;
const QString kEmpty;

bool isTextType(std::int32_t type)
{
    return type == 2 || type == 9;
}

std::size_t at(GridEditor editor)
{
    return static_cast<std::size_t>(editor);
}

} // namespace

const QString CriteriaGrid::DatePlaceholder = QStringLiteral("00/00/0000");

CriteriaGrid::CriteriaGrid(CriteriaGridPolicy policy) : policy_(std::move(policy))
{
    lists_[at(GridEditor::BoolOp)] = {QStringLiteral("AND"), QStringLiteral("OR"), kEnd};
    emptyRows(2);
    writeHeaders();
}

void CriteriaGrid::setFields(std::vector<GridField> fields)
{
    fields_ = std::move(fields);
    QStringList& names = list(GridEditor::Fields);
    names.clear();
    for (const GridField& field : fields_)
        names.append(field.name);
    selection(GridEditor::Fields) = -1;
}

void CriteriaGrid::setOperators(const QStringList& operators)
{
    list(GridEditor::CompOp) = operators;
    selection(GridEditor::CompOp) = operators.isEmpty() ? -1 : 0;
}

void CriteriaGrid::setValues(const QStringList& values)
{
    list(GridEditor::Value) = values;
    selection(GridEditor::Value) = -1;
}

void CriteriaGrid::setRows(std::int32_t rows)
{
    cells_.resize(static_cast<std::size_t>(std::max(rows, 1)));
    loadedRows_.resize(cells_.size());
    row_ = std::min(row_, Rows() - 1);
}

void CriteriaGrid::emptyRows(std::size_t rows)
{
    cells_.assign(rows, {});
    loadedRows_.assign(rows, std::nullopt);
}

void CriteriaGrid::markShownRowsLoaded()
{
    for (std::size_t row = 1; row < cells_.size(); ++row)
        loadedRows_[row] = KeptRow{row - 1, cells_[row]};
}

std::optional<std::size_t> CriteriaGrid::loadedOrder(std::int32_t row) const
{
    if (row < 1 || row >= Rows()) return std::nullopt;
    const auto& kept = loadedRows_[static_cast<std::size_t>(row)];
    return kept ? std::optional(kept->order) : std::nullopt;
}

bool CriteriaGrid::shownAsLoaded(std::int32_t row, std::int32_t col) const
{
    if (!loadedOrder(row) || col < 0 || col >= Cols) return false;
    const auto& shown = loadedRows_[static_cast<std::size_t>(row)]->shown;
    // A loaded value keeps the form its field is stored in (a date as YYYYMMDD, a number
    // padded to its length): under a field the user chose since, it is what the cell shows,
    // checked and written for that field.
    if (col == 2 && shown[0] != cell(row, 0)) return false;
    return shown[static_cast<std::size_t>(col)] == cell(row, col);
}

const QString& CriteriaGrid::cell(std::int32_t row, std::int32_t col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols) return kEmpty;
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void CriteriaGrid::setCell(std::int32_t row, std::int32_t col, const QString& text)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols) return;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
}

void CriteriaGrid::setCurrentCell(std::int32_t row, std::int32_t col)
{
    row_ = std::clamp(row, 0, Rows() - 1);
    col_ = std::clamp(col, 0, Cols - 1);
}

const QStringList& CriteriaGrid::entries(GridEditor editor) const
{
    static const QStringList none;
    if (editor == GridEditor::None || (editor == GridEditor::Value && !policy_.valueList))
        return none;
    return lists_[at(editor)];
}

std::int32_t CriteriaGrid::selected(GridEditor editor) const
{
    return editor == GridEditor::None ? -1 : selected_[at(editor)];
}

void CriteriaGrid::choose(GridEditor editor, std::int32_t entry)
{
    if (editor == GridEditor::None || (editor == GridEditor::Value && !policy_.valueList)) return;
    selection(editor) = entry >= 0 && entry < entries(editor).size() ? entry : -1;
    if (policy_.chosen) policy_.chosen(editor);
}

QString CriteriaGrid::editorText(GridEditor editor) const
{
    if (editor == GridEditor::Value && !policy_.valueList) return valueText_;
    // A list refilled shorter leaves no entry chosen past its end.
    const std::int32_t entry = selected(editor);
    const QStringList& list = entries(editor);
    return entry >= 0 && entry < list.size() ? list.at(entry) : QString();
}

std::int32_t& CriteriaGrid::selection(GridEditor editor)
{
    return selected_[at(editor)];
}

QStringList& CriteriaGrid::list(GridEditor editor)
{
    return lists_[at(editor)];
}

// A list that loses its selected entry has none selected; one above it moves it up.
void CriteriaGrid::removeEntry(GridEditor editor, std::int32_t entry)
{
    list(editor).removeAt(entry);
    std::int32_t& chosen = selection(editor);
    if (chosen == entry)
        chosen = -1;
    else if (chosen > entry)
        --chosen;
}

void CriteriaGrid::writeHeaders()
{
    cells_[0] = {QStringLiteral("Field"), QStringLiteral("OP"), QStringLiteral("Value"),
                 QStringLiteral("Boolean")};
}

void CriteriaGrid::PlaceEditor()
{
    if (policy_.mayEdit && !policy_.mayEdit()) return;
    if (row_ < 1) return;
    // Another cell's editor loses the focus to this one.
    closeEditor();
    EditRow = row_;
    FillRowDefaults();
    const auto editor = static_cast<GridEditor>(col_);
    const QString& text = cell(EditRow, col_);
    // The editor's list selects the entry equal to the cell, when it holds one; `first`
    // selects its first entry before.
    const auto selectEqual = [&](bool first) {
        if (first) selection(editor) = list(editor).isEmpty() ? -1 : 0;
        if (const auto equal = list(editor).indexOf(text); equal >= 0)
            selection(editor) = static_cast<std::int32_t>(equal);
    };
    switch (editor) {
    case GridEditor::Fields:
    case GridEditor::CompOp: {
        if (editor == GridEditor::CompOp && policy_.offerBetween) {
            if (const auto between = list(editor).indexOf(kBetween); between >= 0)
                removeEntry(editor, static_cast<std::int32_t>(between));
            if (isTextType(FieldTypeOfRow(EditRow))) list(editor).append(kBetween);
        }
        selectEqual(policy_.firstThenEqual);
        break;
    }
    case GridEditor::Value:
        if (policy_.valueList) {
            // An empty cell proposes the first value.
            selectEqual(true);
            break;
        }
        valueText_ = text;
        if (text.isEmpty() && policy_.datePlaceholder && isDateType(FieldTypeOfRow(EditRow)))
            valueText_ = DatePlaceholder;
        break;
    case GridEditor::BoolOp: {
        OfferEnd();
        const auto equal = list(editor).indexOf(text);
        if (equal >= 0) {
            // Choosing the entry in code is a Click like the user's. When it appended a row,
            // the field editor is open there and this editor stays closed.
            selection(editor) = static_cast<std::int32_t>(equal);
            const std::int32_t rowsBefore = Rows();
            ChooseConnector();
            if (Rows() > rowsBefore && policy_.openFieldOnAppend) return;
        }
        break;
    }
    case GridEditor::None: return;
    }
    visible_ = editor;
    EditorOpen = true;
    if (policy_.opened) policy_.opened(editor);
}

void CriteriaGrid::FillRowDefaults()
{
    if (cell(row_, 0).isEmpty()) setCell(row_, 0, DefaultField);
    if (cell(row_, 1).isEmpty()) setCell(row_, 1, DefaultOperator);
    if (cell(row_, 3).isEmpty()) setCell(row_, 3, kEnd);
}

void CriteriaGrid::OfferEnd()
{
    constexpr GridEditor bools = GridEditor::BoolOp;
    if (list(bools).size() > 2) removeEntry(bools, 2);
    if (Rows() == EditRow + 1 || (Rows() == EditRow + 2 && cell(Rows() - 1, 3).isEmpty()))
        list(bools).append(kEnd);
}

void CriteriaGrid::ChooseConnector()
{
    const QString chosen = editorText(GridEditor::BoolOp);
    if (chosen == kEnd) {
        setRows(EditRow + 1);
        return;
    }
    if (Rows() != EditRow + 1 || chosen.isEmpty()) return;
    setRows(Rows() + 1);
    if (policy_.appendCopiesRow) {
        setCell(EditRow + 1, 0, cell(EditRow, 0));
        setCell(EditRow + 1, 1, cell(EditRow, 1));
        setCell(EditRow + 1, 3, kEnd);
        if (list(GridEditor::BoolOp).size() > 2) removeEntry(GridEditor::BoolOp, 2);
    }
    if (!policy_.openFieldOnAppend) return;
    EditorOpen = false;
    closeEditor();
    setCurrentCell(Rows() - 1, 0);
    PlaceEditor();
}

void CriteriaGrid::closeEditor()
{
    if (visible_ == GridEditor::None) return;
    QString text = editorText(visible_);
    if (visible_ == GridEditor::Value && isDateType(FieldTypeOfRow(EditRow)) &&
        text == DatePlaceholder)
        text.clear();
    const GridEditor closing = visible_;
    setCell(EditRow, static_cast<std::int32_t>(closing), text);
    visible_ = GridEditor::None;
    if (policy_.closed) policy_.closed(closing);
}

void CriteriaGrid::FollowScroll()
{
    if (visible_ == GridEditor::None) return;
    // Keys an editor does not use (Up, Down, the page keys) reach the table and move its
    // cursor while the editor stays open: the text belongs to the cell it was opened on.
    setCell(EditRow, static_cast<std::int32_t>(visible_), editorText(visible_));
}

void CriteriaGrid::RemoveRow()
{
    closeEditor();
    EditorOpen = false;
    if (Rows() <= 2) {
        removeRowEnabled = false;
        ResetGrid();
        return;
    }
    const std::int32_t removed = row_;
    if (removed < 1) return;
    cells_.erase(cells_.begin() + removed);
    loadedRows_.erase(loadedRows_.begin() + removed);
    if (removed >= Rows()) {
        row_ = removed - 1;
        setCell(row_, 3, kEnd);
    }
    if (policy_.openAfterRemove) PlaceEditor();
    if (rebuild) (void)rebuild();
}

void CriteriaGrid::ClearValues()
{
    closeEditor();
    EditorOpen = false;
    removeRowEnabled = false;
    for (std::int32_t row = 1; row < Rows(); ++row)
        setCell(row, 2, QString());
    if (rebuild) (void)rebuild();
}

void CriteriaGrid::ResetGrid()
{
    visible_ = GridEditor::None;
    emptyRows(2);
    writeHeaders();
    setCurrentCell(1, 0);
    if (policy_.resetDefaults) {
        policy_.resetDefaults(*this);
        return;
    }
    const QString field = editorText(GridEditor::Fields);
    const QString compare = editorText(GridEditor::CompOp);
    setCell(1, 0, field);
    DefaultField = field;
    setCell(1, 1, compare);
    DefaultOperator = policy_.offerBetween && isTextType(FieldTypeOfRow(1)) ? kBetween : compare;
}

bool CriteriaGrid::ShowCriteria(std::optional<std::vector<SearchCriterion>> read)
{
    // Criteria that cannot be read whole are not shown as fewer than they are.
    if (!read) return false;
    // A list without criteria keeps the default row, so the grid always has a row to edit.
    if (read->empty()) return true;
    visible_ = GridEditor::None;
    const QString defaultRow0 = cell(1, 0), defaultRow1 = cell(1, 1);
    emptyRows(read->size() + 1);
    writeHeaders();
    setCell(1, 0, defaultRow0);
    setCell(1, 1, defaultRow1);
    setCurrentCell(1, 0);
    const GridField* last = nullptr;
    std::int32_t row = 0;
    for (const SearchCriterion& c : *read) {
        ++row;
        last = nullptr;
        for (const GridField& field : fields_)
            if (field.number == c.field) {
                last = &field;
                break;
            }
        // A field the host lacks, or an operator the lists do not know, shows as what it is.
        const QString compare = Common::OperatorText(c.compare);
        setCell(row, 0, last ? last->name : unknownCaption(QString::number(c.field)));
        setCell(row, 1, compare.isEmpty() ? unknownCaption(QString::number(c.compare)) : compare);
        setCell(row, 2, shownValue(c.value, last ? last->type : -1));
        setCell(row, 3, Common::ConnectorText(c.connector));
    }
    if (last) DefaultField = last->name;
    loadedCriteria_ = std::move(*read);
    markShownRowsLoaded();
    return true;
}

QString CriteriaGrid::shownValue(const QString& value, std::int32_t type)
{
    QString text = Common::WithoutTrailingBlanks(value);
    if (isDateType(type) && !text.isEmpty())
        text = text.mid(4, 2) + QLatin1Char('/') + text.mid(6, 2) + QLatin1Char('/') + text.left(4);
    return text;
}

GridRows CriteriaGrid::buildRows() const
{
    GridRows rows;
    // A value shown from a loaded criterion and left alone goes back as loaded, unchecked.
    const auto valueLoaded = [&](std::int32_t row) {
        const auto order = loadedOrder(row);
        return order && *order < loadedCriteria_.size() && shownAsLoaded(row, 2);
    };
    for (std::int32_t row = 1; row < Rows(); ++row) {
        const QString& value = cell(row, 2);
        if (value.isEmpty() || valueLoaded(row)) continue;
        const std::int32_t type = FieldTypeOfRow(row);
        if (policy_.checkValues && !cell(row, 1).isEmpty() && type != -1 &&
            !CheckValue(value, type, rows.message)) {
            rows.badRow = row;
            return rows;
        }
    }
    // The parts the user changed are read from their cells; the value last, after the
    // operator it is padded for.
    const auto read = [this](BuiltCriterion& c, std::int32_t row, std::int32_t col) {
        switch (col) {
        case 0: c.field = FieldNumberOfRow(row); return c.field != -1;
        case 1: c.compare = Common::OperatorCode(cell(row, 1)); return c.compare != -1;
        case 3: c.connector = Common::ConnectorCode(cell(row, 3)); return true;
        default: break;
        }
        const std::int32_t type = FieldTypeOfRow(row);
        QString value = Common::WithoutTrailingBlanks(cell(row, 2));
        if (isDateType(type)) {
            // The check read month, day and year; the shared conversion writes what it read,
            // so a date with a leading blank or sign is never sent malformed.
            value = Common::CriteriaDate(value);
        } else if (type == kNumeric && c.compare != kBetweenCode &&
                   value.size() < FieldLengthOfRow(row)) {
            value = value.rightJustified(FieldLengthOfRow(row), QLatin1Char('0'));
        }
        c.value = value;
        return !value.isEmpty();
    };
    std::int32_t lastSent = 0;
    for (std::int32_t row = 1; row < Rows(); ++row) {
        // A row without a value searches for nothing, loaded or not.
        if (Common::WithoutTrailingBlanks(cell(row, 2)).isEmpty()) continue;
        if (auto criterion = criterionOfRow(*this, row, loadedCriteria_, read)) {
            rows.criteria.push_back(std::move(*criterion));
            lastSent = row;
        }
    }
    if (!rows.criteria.empty() && policy_.forceEnd &&
        !keepsLoadedConnector(*this, lastSent, loadedCriteria_))
        rows.criteria.back().connector = kEndCode;
    return rows;
}

const GridField* CriteriaGrid::fieldOfRow(std::int32_t row) const
{
    const QString& name = cell(row, 0);
    for (const GridField& field : fields_)
        if (field.name == name) return &field;
    return nullptr;
}

std::int32_t CriteriaGrid::FieldTypeOfRow(std::int32_t row) const
{
    const GridField* field = fieldOfRow(row);
    return field ? field->type : -1;
}

std::int32_t CriteriaGrid::FieldNumberOfRow(std::int32_t row) const
{
    const GridField* field = fieldOfRow(row);
    return field ? field->number : -1;
}

std::int32_t CriteriaGrid::FieldLengthOfRow(std::int32_t row) const
{
    const GridField* field = fieldOfRow(row);
    return field ? field->length : 0;
}

bool CriteriaGrid::CheckValue(const QString& value, std::int32_t type, QString& message)
{
    // A character the code page has no byte for would be sent as "?", which may match other
    // values: the value is refused as a stored text would be.
    if (const QString c = unstorableCharacter(value); !c.isEmpty()) {
        message = unstorableTextBox(c).text;
        return false;
    }
    if (type == kNumeric && !IsNumericText(value)) {
        message = QStringLiteral("Please enter a valid numeric value.");
        return false;
    }
    if (isDateType(type) && !Common::IsValidDate(value)) {
        message = QStringLiteral(
            "Please enter a valid date value in the format (MM/DD/YYYY) or (MM-DD-YYYY).");
        return false;
    }
    return true;
}

bool CriteriaGrid::IsNumericText(const QString& text)
{
    for (const QChar c : text)
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) &&
            !QStringLiteral(".,()-+$").contains(c))
            return false;
    return true;
}

} // namespace desk
