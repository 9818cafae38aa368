/*
 * Edits one export field and its list of test fields, passing what the user does to logic_ and
 * showing the outcome. Load must run first, as it chooses between New and Edit mode and fills the
 * boxes. Test fields are created, changed and deleted in the export field at once, not on OK, and
 * after each such step the list is rebuilt from logic_.rows(). OK sends the boxes to the logic and
 * closes only if nothing is refused; every other way out runs reject(), where the logic undoes
 * test field changes in Edit mode.
 */
#include "desk/export/frmExportFieldEdit.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/common/DialogHelp.h"
#include "desk/common/ShowBox.h"
#include "desk/common/StoredText.h"
#include "desk/export/ExportDialogs.h"
#include "desk/export/ExportEditBoxes.h"
#include "desk/export/frmExportTestFieldEdit.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"

#include "desk/export/ui_frmExportFieldEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace desk {

namespace {

// The boxes are handed over by position. Row, column and length have the same type, so swapping
// them here would still compile.
ExportEditBoxes boxesOf(Ui::frmExportFieldEdit& ui)
{
    return {ui.edtFieldName, ui.edtRow,         ui.lblRow,      ui.edtColumn,  ui.edtLength,
            ui.optPageLevel, ui.optDetailLevel, ui.cbFieldType, ui.edtLiteral, ui.lblLiteral};
}

} // namespace

frmExportFieldEdit::frmExportFieldEdit(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmExportFieldEdit>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtFieldName, boxWidth(widths::ExportFieldName, 30));
    setBoxWidth(*ui_->edtLiteral, boxWidth(widths::ExportTestLiteral));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    boxesOf(*ui_).setUp();
    const auto typed = [this] { logic_.keyTyped(); };
    installNameBox(ui_->edtFieldName, true, typed);
    selectAllOnEntry(ui_->edtFieldName);
    for (QLineEdit* box : {ui_->edtRow, ui_->edtColumn, ui_->edtLength}) {
        installNumberBox(box, typed);
        selectAllOnEntry(box);
    }
    ui::ListView& list = *ui_->lvTestFields;
    // showRows fills these by position: cell 0 goes under Field Name, cell 1 under Row and so on.
    // A column added or moved here needs the same change in the rows' cells.
    const std::pair<const char*, double> columns[] = {
        {"Field Name", 850}, {"Row", 300},     {"Column", 450}, {"Length", 450}, {"Level", 430},
        {"Test Type", 900},  {"Literal", 700}, {"True", 400},   {"Ord", 400}};
    for (const auto& [text, width] : columns)
        list.addColumn(QString::fromLatin1(text), width);
    list.setMultiSelect(true);
    // Edit and Delete follow the selection, whether the mouse or the keyboard made it.
    selectCurrentRow(list);
    QObject::connect(&list, &QTreeWidget::itemSelectionChanged, this, guarded(this, [this] {
        const bool selected = !ui_->lvTestFields->selectedItems().isEmpty();
        ui_->btnEditTest->setEnabled(selected);
        ui_->btnDeleteTest->setEnabled(selected);
    }));
    list.onDblClick = guarded(this, [this] { btnEditTest_Click(); });
    escapeOpensHelp(this, [this] { btnHelp_Click(); });
    onClicked(ui_->btnNewTest, this, [this] { btnNewTest_Click(); });
    onClicked(ui_->btnEditTest, this, [this] { btnEditTest_Click(); });
    onClicked(ui_->btnDeleteTest, this, [this] { btnDeleteTest_Click(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

// Needs the full Ui type, which only this side includes.
frmExportFieldEdit::~frmExportFieldEdit() = default;

bool frmExportFieldEdit::Load()
{
    const ExportFieldOpening opening = logic_.Load();
    if (opening.unread) {
        showBox(*opening.unread, parentWidget());
        return false;
    }
    setWindowTitle(opening.caption);
    helpContext_ = opening.helpContext;
    ui_->lblExportTemplate->setText(logic_.ExportTemplateName());
    // A new field's name is typed in the box, an existing one's is only shown in the label.
    // changeEvent goes by the box's visibility too.
    ui_->edtFieldName->setVisible(opening.newMode);
    ui_->lblFieldName->setVisible(!opening.newMode);
    ui_->lblFieldName->setText(opening.texts.name);
    // The type list comes first, because the texts carry a position in it.
    boxesOf(*ui_).showTypes(opening.type.rows());
    boxesOf(*ui_).show(opening.texts);
    ui_->chkRepeatData->setChecked(opening.repeatData);
    showRows();
    // Set by hand, since the selection signal reports only changes and no row has been selected
    // yet.
    ui_->btnEditTest->setEnabled(false);
    ui_->btnDeleteTest->setEnabled(false);
    // Shown once the rest is filled in. If it was the test fields that could not be read, the list
    // is empty and OK will refuse with the same message.
    if (opening.message) showBox(*opening.message, this);
    return true;
}

void frmExportFieldEdit::showRows()
{
    ui::ListView& list = *ui_->lvTestFields;
    list.removeAll();
    int key = 0;
    for (const ExportTestFieldRow& row : logic_.rows()) {
        // Keys restart at R1 on every rebuild, which is possible because the list was just
        // emptied. They follow the position, not the test field's number: number 0 in the first
        // row gets R1.
        ui::ListItem* item = list.add(QStringLiteral("R%1").arg(++key), row.cells.at(0));
        for (int i = 1; i < row.cells.size(); ++i)
            item->setSubItem(i, row.cells.at(i));
    }
    ui_->btnNewTest->setEnabled(logic_.newTestEnabled());
}

// Each time the dialog becomes active, also back from the test field editor.
void frmExportFieldEdit::changeEvent(QEvent* event)
{
    runCommand(this, [&] {
        // Qt sends this event on losing activation too, hence the second test. isHidden is asked
        // because isVisible would also be false for a box whose dialog is not on screen yet.
        if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
            if (!ui_->edtFieldName->isHidden())
                ui_->edtFieldName->setFocus();
            else
                ui_->lvTestFields->setFocus();
        }
        QDialog::changeEvent(event);
    });
}

bool frmExportFieldEdit::editTest(const ExportTestFieldStep& step)
{
    frmExportTestFieldEdit editor(this);
    editor.logic().setExportTestFld(step.field);
    editor.logic().setTestFldList(step.names);
    editor.logic().setRptVersion(logic_.RptVersion());
    editor.logic().setLogon(logic_.logon());
    // The modal result is dropped because leftChanged() decides. It is asked even if Load failed
    // and the editor never opened.
    if (editor.Load()) (void)ui::runModal(editor);
    // A test field the editor left changed is listed and put back by this dialog's Cancel.
    return editor.logic().leftChanged();
}

void frmExportFieldEdit::btnNewTest_Click()
{
    const ExportTestFieldStep step = logic_.NewTest();
    if (step.message) {
        showBox(*step.message, this);
        return;
    }
    // NewTest has already added the test field, so afterNewTest must run even when the editor was
    // cancelled or did not open: it then deletes the test field, or lists it if that fails.
    const auto unread = logic_.afterNewTest(editTest(step));
    showRows();
    if (unread) showBox(*unread, this);
}

void frmExportFieldEdit::btnEditTest_Click()
{
    ui::ListItem* item = ui_->lvTestFields->selectedItem();
    // The item found may not be selected, for instance on a double click, which does not go
    // through the button's enabling. List items count from 1 and the logic's rows from 0, so item
    // 1 is row 0.
    if (item == nullptr || !item->selected()) return;
    const ExportTestFieldStep step = logic_.EditTest(item->index() - 1);
    if (step.message) {
        showBox(*step.message, this);
        return;
    }
    // No field and no message means the index matched no row.
    if (!step.field) return;
    const auto unread = logic_.afterEditTest(editTest(step));
    showRows();
    if (unread) showBox(*unread, this);
}

void frmExportFieldEdit::btnDeleteTest_Click()
{
    std::vector<int> selected;
    // With items 2 and 4 selected the logic gets 1 and 3.
    for (int i = 1; i <= ui_->lvTestFields->count(); ++i)
        if (ui_->lvTestFields->item(i)->selected()) selected.push_back(i - 1);
    const auto failed = logic_.DeleteTests(std::move(selected));
    // Rebuilt even after a failure, as rows deleted before it are already gone.
    showRows();
    if (failed) showBox(*failed, this);
}

void frmExportFieldEdit::btnOK_Click()
{
    // Comes before logic_.OK, which can already write a new field's name and only then refuse a
    // later box.
    if (refuseUnstorableText({ui_->edtFieldName, ui_->edtLiteral}, this)) return;
    const auto refused = logic_.OK(boxesOf(*ui_).read(), ui_->chkRepeatData->isChecked());
    if (!refused) {
        accept();
        return;
    }
    showBox(refused->message, this);
    // The focus is set after the box has closed, because becoming active again makes changeEvent
    // move it to the name box or the list.
    boxesOf(*ui_).focus(*refused);
}

void frmExportFieldEdit::btnCancel_Click()
{
    if (logic_.asksBeforeCancel() &&
        ui::MsgBox(QStringLiteral("Discard Changes?"), ui::vbOKCancel,
                   QStringLiteral("Export Template Changed"), this) != ui::vbOK)
        return;
    // Runs this class's own reject(), so a confirmed Cancel undoes the same things as the close
    // box.
    reject();
}

void frmExportFieldEdit::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] {
        // Does nothing for a new field or when no test field was touched.
        if (const auto reported = logic_.Cancelled()) showBox(*reported, this);
    });
    QDialog::reject();
}

void frmExportFieldEdit::btnHelp_Click()
{
    // Load sets 453 for a new field and 454 for an existing one.
    showDialogHelp(helpContext_);
}

QLabel& frmExportFieldEdit::lblExportTemplate() const
{
    return *ui_->lblExportTemplate;
}
QLineEdit& frmExportFieldEdit::edtFieldName() const
{
    return *ui_->edtFieldName;
}
QLabel& frmExportFieldEdit::lblFieldName() const
{
    return *ui_->lblFieldName;
}
QLineEdit& frmExportFieldEdit::edtRow() const
{
    return *ui_->edtRow;
}
QLineEdit& frmExportFieldEdit::edtColumn() const
{
    return *ui_->edtColumn;
}
QLineEdit& frmExportFieldEdit::edtLength() const
{
    return *ui_->edtLength;
}
QRadioButton& frmExportFieldEdit::optPageLevel() const
{
    return *ui_->optPageLevel;
}
QRadioButton& frmExportFieldEdit::optDetailLevel() const
{
    return *ui_->optDetailLevel;
}
QComboBox& frmExportFieldEdit::cbFieldType() const
{
    return *ui_->cbFieldType;
}
QLineEdit& frmExportFieldEdit::edtLiteral() const
{
    return *ui_->edtLiteral;
}
QCheckBox& frmExportFieldEdit::chkRepeatData() const
{
    return *ui_->chkRepeatData;
}
ui::ListView& frmExportFieldEdit::lvTestFields() const
{
    return *ui_->lvTestFields;
}
QPushButton& frmExportFieldEdit::btnNewTest() const
{
    return *ui_->btnNewTest;
}
QPushButton& frmExportFieldEdit::btnEditTest() const
{
    return *ui_->btnEditTest;
}
QPushButton& frmExportFieldEdit::btnDeleteTest() const
{
    return *ui_->btnDeleteTest;
}

} // namespace desk
