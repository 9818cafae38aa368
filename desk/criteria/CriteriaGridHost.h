#pragma once
// What every dialog that hosts the criteria grid sets up alike: the fixed dialog frame, the
// four editors made on its form (the Value column's a text box or a drop-down list) and the
// view that lays them over its table. The host owns the view: a dialog keeps the host as a
// member after its logic, so that the view goes before the logic and the form's widgets and
// nothing of their teardown reaches it. What differs between hosts stays theirs: the grid's
// policy on their logic, and on the view where the focus goes back to and what a change shows.
#include "desk/criteria/CriteriaGridView.h"

#include <memory>

class QComboBox;
class QDialog;
class QLineEdit;
class QTableWidget;

namespace desk {

// The editor of the Value column.
enum class ValueEditor {
    Box, // a text box
    List // a drop-down list of the host's values (a grid whose policy has valueList)
};

class CriteriaGridHost {
public:
    // The editors are made on `form`, the Value column's named `valueName`.
    CriteriaGridHost(QDialog& form, CriteriaGrid& grid, QTableWidget& table, const char* valueName,
                     ValueEditor value = ValueEditor::Box);

    [[nodiscard]] CriteriaGridView& view() const { return *view_; }
    // Shows the logic's cells, current cell and editor, and fits the columns to them.
    void refresh();

    [[nodiscard]] QComboBox& cbFields() const { return *cbFields_; }
    [[nodiscard]] QComboBox& cbCompOp() const { return *cbCompOp_; }
    [[nodiscard]] QComboBox& cbBoolOp() const { return *cbBoolOp_; }
    // The Value column's editor, of the kind the host was made with.
    [[nodiscard]] QLineEdit& valueBox() const { return *valueBox_; }
    [[nodiscard]] QComboBox& valueList() const { return *valueList_; }

private:
    QComboBox* cbFields_ = nullptr;
    QComboBox* cbCompOp_ = nullptr;
    QComboBox* cbBoolOp_ = nullptr;
    // One of the two is the Value editor, the other null.
    QLineEdit* valueBox_ = nullptr;
    QComboBox* valueList_ = nullptr;
    std::unique_ptr<CriteriaGridView> view_;
};

} // namespace desk
