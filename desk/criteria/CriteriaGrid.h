#pragma once
// The criteria grid: a list of search criteria written as rows of field, operator, value and
// connector, with four editors (field list, operator list, value box, connector list) that
// lie over the cell being edited, one at a time. This is its logic, without widgets: the
// cells, the editors' lists and what they show, the editing state, and the rows turned into
// criteria and back. CriteriaGridView binds it to a table widget and the host's editors.
//
// A host (a dialog that places the grid) gives its fields with their numbering and a policy:
// whether "BW" is offered on text fields, whether an empty date value shows the placeholder,
// whether the space key opens an editor, when editors may open at all, its own reset
// defaults, whether values are checked and whether the last row sent is forced to END. What the
// rebuilt criteria go into is the host's: it takes buildRows() and fills its own target.
#include "desk/server/SearchCriteriaRead.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace desk {

// A field a row can name: the number a criterion carries for it is the host's.
struct GridField {
    QString name;
    std::int32_t type = 0; // IndexFieldType: 1 numeric, 2 and 9 text, 3 to 8 dates
    std::int32_t number = -1;
    std::int32_t length = 0;
};

class CriteriaGrid;

// The columns, and the editor that edits each.
enum class GridEditor { None = -1, Fields = 0, CompOp = 1, Value = 2, BoolOp = 3 };

struct CriteriaGridPolicy {
    // "BW" is offered on text fields only; without it the operator list stays as the host set it.
    bool offerBetween = true;
    bool datePlaceholder = true;
    bool spaceOpensEditor = true;
    bool checkValues = true;
    // The last row sent carries END whatever its Boolean cell says.
    bool forceEnd = true;
    // "AND" or "OR" on the last row opens the field editor on the row it appends.
    bool openFieldOnAppend = true;
    // Remove Row opens the editor of the cell that becomes current.
    bool openAfterRemove = true;
    // The Value editor is a list of the host's values (setValues) instead of a text box.
    bool valueList = false;
    // The field and operator editors select their first entry before the one equal to the
    // cell, so that a cell no entry matches takes the first.
    bool firstThenEqual = false;
    // Editors open only while this answers true; empty: always.
    std::function<bool()> mayEdit;
    // The host's own reset defaults; empty: the default row takes the editors' selections.
    std::function<void(CriteriaGrid&)> resetDefaults;
    // "AND" or "OR" on the last row appends a row with the field and operator of the row
    // above and END, and the edited row no longer offers END.
    bool appendCopiesRow = false;
    // An editor opened over its cell, an entry chosen in a list editor by the user, and the
    // shown editor closed (its text already in its cell).
    std::function<void(GridEditor)> opened{};
    std::function<void(GridEditor)> chosen{};
    std::function<void(GridEditor)> closed{};
};

// A criterion the rows make: field number, operator, connector and value.
using BuiltCriterion = SearchCriterion;

// The rows as criteria, or the first row whose value failed its check.
struct GridRows {
    std::vector<BuiltCriterion> criteria;
    std::optional<std::int32_t> badRow;
    QString message;
};

class CriteriaGrid {
public:
    static constexpr std::int32_t Cols = 4;
    static const QString DatePlaceholder;

    explicit CriteriaGrid(CriteriaGridPolicy policy = {});

    // The host's fields, in its order: the field editor's entries, none selected.
    void setFields(std::vector<GridField> fields);
    [[nodiscard]] const std::vector<GridField>& fields() const { return fields_; }
    // The operator editor's standing entries, the first selected.
    void setOperators(const QStringList& operators);
    // The value list's entries (a host whose policy has valueList), none selected.
    void setValues(const QStringList& values);

    // Cells, by row and column (plain ints): row 0 holds the headers; rows 1 to Rows() - 1
    // are criteria.
    [[nodiscard]] std::int32_t Rows() const { return static_cast<std::int32_t>(cells_.size()); }
    void setRows(std::int32_t rows);
    [[nodiscard]] const QString& cell(std::int32_t row, std::int32_t col) const;
    // Every cell, header row first: a dialog compares them with what it showed at load to
    // tell an untouched grid, whose criteria go back exactly as read.
    using Cells = std::vector<std::array<QString, Cols>>;
    [[nodiscard]] const Cells& cells() const { return cells_; }
    void setCell(std::int32_t row, std::int32_t col, const QString& text);
    // Rows shown from criteria a record holds: each criteria row now in the grid stands for
    // the loaded criterion of its order, as its cells show it now. The mark moves with its row
    // when a row above is removed and leaves with the row (Remove Row, END, a reset).
    void markShownRowsLoaded();
    // The order among the loaded criteria of the one a row stands for; nothing for a row the
    // user added.
    [[nodiscard]] std::optional<std::size_t> loadedOrder(std::int32_t row) const;
    // Whether a cell of a row standing for a loaded criterion still shows what it showed then:
    // that part of the criterion goes back as it was loaded, whatever the grid shows it as.
    [[nodiscard]] bool shownAsLoaded(std::int32_t row, std::int32_t col) const;
    [[nodiscard]] std::int32_t Row() const { return row_; }
    [[nodiscard]] std::int32_t Col() const { return col_; }
    void setCurrentCell(std::int32_t row, std::int32_t col);

    // The editors: the one shown (or None), each list's entries and selection (-1: none), and
    // the value box's text (with a value list: its selected entry).
    [[nodiscard]] GridEditor visibleEditor() const { return visible_; }
    [[nodiscard]] const QStringList& entries(GridEditor editor) const;
    [[nodiscard]] std::int32_t selected(GridEditor editor) const;
    // A user's choice in a list editor; the connector list's Click is ChooseConnector.
    void choose(GridEditor editor, std::int32_t entry);
    [[nodiscard]] const QString& valueText() const { return valueText_; }
    void setValueText(const QString& text) { valueText_ = text; }
    // The text the shown editor holds: its selected entry, or the value box's text.
    [[nodiscard]] QString editorText(GridEditor editor) const;

    std::int32_t EditRow = 1;
    bool EditorOpen = false;
    bool GridMouseDown = false;
    QString DefaultField;
    QString DefaultOperator;
    bool removeRowEnabled = false;
    // The host's rebuild, which Remove Row and Clear run last.
    std::function<bool()> rebuild;

    // Opens the editor of the current cell (when the host lets it).
    void PlaceEditor();
    void FillRowDefaults();
    void OfferEnd();
    // The connector list's Click: "END" drops the rows below; "AND" or "OR" on the last row
    // appends one and opens its field editor.
    void ChooseConnector();
    // The shown editor loses the focus: its text goes into its cell on EditRow at once.
    void closeEditor();
    // The grid scrolled or resized: the shown editor's text goes into the cell it was opened
    // on (EditRow), never into the row the table's cursor has moved to meanwhile.
    void FollowScroll();
    void RemoveRow();
    void ClearValues();
    void ResetGrid();
    // Shows the criteria read (searchCriteriaOf) as rows marked loaded (markShownRowsLoaded); false
    // when they could not be read whole, and the rows shown so far are then no whole list (the
    // caller resets the grid).
    [[nodiscard]] bool ShowCriteria(std::optional<std::vector<SearchCriterion>> read);
    // The rows as criteria: a row shown by ShowCriteria keeps the parts the user left alone as
    // they were read; rows whose own value is empty or that name no field or operator are left
    // out; the last row sent carries END unless it keeps the connector it was read with.
    [[nodiscard]] GridRows buildRows() const;

    [[nodiscard]] std::int32_t FieldTypeOfRow(std::int32_t row) const;
    [[nodiscard]] std::int32_t FieldNumberOfRow(std::int32_t row) const;
    [[nodiscard]] std::int32_t FieldLengthOfRow(std::int32_t row) const;
    // A value the field's type takes and the code page can carry; otherwise false with the
    // message that says why.
    [[nodiscard]] static bool CheckValue(const QString& value, std::int32_t type, QString& message);
    [[nodiscard]] static bool IsNumericText(const QString& text);
    [[nodiscard]] static bool isDateType(std::int32_t type) { return type >= 3 && type <= 8; }

    [[nodiscard]] const CriteriaGridPolicy& policy() const { return policy_; }

private:
    [[nodiscard]] const GridField* fieldOfRow(std::int32_t row) const;
    std::int32_t& selection(GridEditor editor);
    QStringList& list(GridEditor editor);
    void removeEntry(GridEditor editor, std::int32_t entry);
    void writeHeaders();
    // A loaded value as its cell shows it: without trailing blanks, a date as MM/DD/YYYY.
    [[nodiscard]] static QString shownValue(const QString& value, std::int32_t type);
    // Every row replaced by `rows` empty ones, none standing for a loaded criterion.
    void emptyRows(std::size_t rows);

    CriteriaGridPolicy policy_;
    std::vector<GridField> fields_;
    Cells cells_;
    // Beside each row of cells_: the loaded criterion it stands for and the cells it showed.
    struct KeptRow {
        std::size_t order = 0;
        std::array<QString, Cols> shown;
    };
    std::vector<std::optional<KeptRow>> loadedRows_;
    // The criteria ShowCriteria read, which its rows stand for.
    std::vector<BuiltCriterion> loadedCriteria_;
    std::int32_t row_ = 1;
    std::int32_t col_ = 0;
    GridEditor visible_ = GridEditor::None;
    std::array<QStringList, Cols> lists_;
    std::array<std::int32_t, Cols> selected_{-1, 0, -1, 0};
    QString valueText_;
};

} // namespace desk
