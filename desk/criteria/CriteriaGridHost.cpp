/*
 * Makes the grid's four editors on the dialog, hands them to a new view and chains them into the
 * tab order after the table. The view moves the editors into the table's viewport and drives them
 * from then on; the host keeps plain pointers to them.
 */
#include "desk/criteria/CriteriaGridHost.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

namespace desk {

namespace {

template <class Editor> Editor* makeEditor(QWidget& form, const char* name)
{
    // The Qt parent owns the editor, so nothing here deletes it.
    auto* editor = new Editor(&form);
    editor->setObjectName(QString::fromLatin1(name));
    return editor;
}

std::unique_ptr<CriteriaGridView> makeView(CriteriaGrid& grid, QTableWidget& table,
                                           QComboBox& cbFields, QComboBox& cbCompOp,
                                           QComboBox& cbBoolOp, QLineEdit* valueBox,
                                           QComboBox* valueList)
{
    // Exactly one of the two pointers is set, so a null list means the box can be dereferenced.
    if (valueList)
        return std::make_unique<CriteriaGridView>(grid, table, cbFields, cbCompOp, cbBoolOp,
                                                  *valueList);
    return std::make_unique<CriteriaGridView>(grid, table, cbFields, cbCompOp, cbBoolOp, *valueBox);
}

} // namespace

CriteriaGridHost::CriteriaGridHost(QDialog& form, CriteriaGrid& grid, QTableWidget& table,
                                   const char* valueName, ValueEditor value)
{
    // Replaces all the window flags and hides a visible window, so the host is made before the
    // dialog is shown.
    form.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
    cbFields_ = makeEditor<QComboBox>(form, "cbFields");
    cbCompOp_ = makeEditor<QComboBox>(form, "cbCompOp");
    cbBoolOp_ = makeEditor<QComboBox>(form, "cbBoolOp");
    if (value == ValueEditor::List)
        valueList_ = makeEditor<QComboBox>(form, valueName);
    else
        valueBox_ = makeEditor<QLineEdit>(form, valueName);
    view_ = makeView(grid, table, *cbFields_, *cbCompOp_, *cbBoolOp_, valueBox_, valueList_);
    // Tab from an editor goes on to the control after the grid, as Tab from the grid does.
    QWidget* before = &table;
    for (QWidget* editor : {static_cast<QWidget*>(cbFields_), static_cast<QWidget*>(cbCompOp_),
                            static_cast<QWidget*>(cbBoolOp_), &view_->editor(GridEditor::Value)}) {
        // Each editor follows the previous one; Tab skips hidden editors, so the shown one leads
        // past the rest.
        QWidget::setTabOrder(before, editor);
        before = editor;
    }
}

void CriteriaGridHost::refresh()
{
    view_->refresh();
    // Comes second because, with fixed widths, the Field column is measured from the table items
    // that the refresh fills.
    view_->SizeColumns();
}

} // namespace desk
