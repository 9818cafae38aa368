#pragma once
// The criteria grid on a host's form: a table widget showing CriteriaGrid's cells and the
// host's four editors (CriteriaGridHost makes them) laid over the cell being edited. The
// editors write their text back when they lose the focus, at once; every event goes to the
// logic and the view then shows what the logic holds.
#include "desk/criteria/CriteriaGrid.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace desk {

class CriteriaGridView : public QObject {
public:
    CriteriaGridView(CriteriaGrid& grid, QTableWidget& table, QComboBox& cbFields,
                     QComboBox& cbCompOp, QComboBox& cbBoolOp, QLineEdit& edtSearchValue);
    // A grid whose policy has valueList: its Value editor is the list `cbValue`.
    CriteriaGridView(CriteriaGrid& grid, QTableWidget& table, QComboBox& cbFields,
                     QComboBox& cbCompOp, QComboBox& cbBoolOp, QComboBox& cbValue);

    // Where the focus goes when it comes back to the grid from an editor by the keyboard.
    std::function<void()> focusAway;
    // The grid took the focus and keeps it; `byMouse`: a click took it there, and opens the
    // editor of the cell it lands on itself.
    std::function<void(bool byMouse)> gotFocus;
    // Run after every change the grid's events made (the host shows its own state).
    std::function<void()> changed;

    // Shows the logic's cells, current cell and editor.
    void refresh();
    // Sets the column widths: from the current lists, or the host's fixed widths; the Value
    // column takes the rest. The grid runs it again whenever its visible area changes size.
    void SizeColumns();
    // Field, OP and Boolean get these widths (design twips) whatever the lists hold.
    void setFixedColumns(double field, double op, double boolean);
    // Makes every row, the header's included and those appended later, as high as the field
    // list, so that an editor laid over a cell covers it exactly.
    void fitRowsToEditors();

    QWidget& editor(GridEditor which) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CriteriaGridView(CriteriaGrid& grid, QTableWidget& table, QComboBox& cbFields,
                     QComboBox& cbCompOp, QComboBox& cbBoolOp, QWidget& value);
    void placeVisibleEditor();
    void after();
    void gridFocused(const QFocusEvent& event);
    // A key typed on the grid; true when the grid acted on it.
    bool gridKey(const QKeyEvent& key);

    CriteriaGrid& grid_;
    QTableWidget& table_;
    QComboBox& cbFields_;
    QComboBox& cbCompOp_;
    QComboBox& cbBoolOp_;
    QWidget& value_;
    // One of the two is the value editor, the other null.
    QLineEdit* edtSearchValue_ = nullptr;
    QComboBox* cbValue_ = nullptr;
    bool syncing_ = false;
    bool sizing_ = false;
    // Field, OP and Boolean in design twips; none: measured from the lists.
    std::optional<std::array<double, 3>> fixedColumns_;
};

} // namespace desk
