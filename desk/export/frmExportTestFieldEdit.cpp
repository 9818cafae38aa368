/*
 * Puts the test field editor on screen and carries values between its widgets and the logic
 * object, which does the reading, checking and writing. Load fills the widgets from the logic's
 * opening. OK hands their texts back, then either closes the dialog or shows the refusal and moves
 * the focus to the box it names. Cancelling runs through reject, which clears the logic's Ok
 * before the dialog closes.
 */
#include "desk/export/frmExportTestFieldEdit.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/DialogHelp.h"
#include "desk/common/StoredText.h"
#include "desk/export/ExportDialogs.h"
#include "desk/export/ExportEditBoxes.h"
#include "platform/ui/MessageBox.h"

#include "desk/export/ui_frmExportTestFieldEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace desk {

namespace {

// The widgets are matched to the members of ExportEditBoxes by order alone: edtColumn and
// edtLength are both line edits, so swapping them would still compile and would exchange the two
// values.
ExportEditBoxes boxesOf(Ui::frmExportTestFieldEdit& ui)
{
    return {ui.edtTestFieldName, ui.edtRow,         ui.lblRow,     ui.edtColumn,  ui.edtLength,
            ui.optPageLevel,     ui.optDetailLevel, ui.cbTestType, ui.edtLiteral, ui.lblLiteral};
}

} // namespace

frmExportTestFieldEdit::frmExportTestFieldEdit(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmExportTestFieldEdit>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtTestFieldName, boxWidth(widths::ExportTestName));
    setBoxWidth(*ui_->edtLiteral, boxWidth(widths::ExportTestLiteral));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    boxesOf(*ui_).setUp();
    installNameBox(ui_->edtTestFieldName, true);
    for (QLineEdit* box : {ui_->edtRow, ui_->edtColumn, ui_->edtLength}) {
        installNumberBox(box);
        selectAllOnEntry(box);
    }
    // QDialog by itself takes Esc as a cancel. The lambda reads helpContext_ only when the key is
    // pressed, so Load can set the context after this line.
    escapeOpensHelp(this, [this] { btnHelp_Click(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// forward declares that class.
frmExportTestFieldEdit::~frmExportTestFieldEdit() = default;

bool frmExportTestFieldEdit::Load()
{
    const ExportTestFieldOpening opening = logic_.Load();
    if (opening.unread) {
        showBox(*opening.unread, parentWidget());
        return false;
    }
    setWindowTitle(opening.caption);
    helpContext_ = opening.helpContext;
    ui_->lblExportTemplateName->setText(logic_.ExportTemplateName());
    ui_->lblExportFieldName->setText(logic_.ExportFieldName());
    ui_->edtTestFieldName->setVisible(opening.newMode);
    ui_->lblTestFieldName->setVisible(!opening.newMode);
    ui_->lblTestFieldName->setText(opening.texts.name);
    // The rows go in before the texts, whose typePosition is a row of this list.
    boxesOf(*ui_).showTypes(opening.type.rows());
    boxesOf(*ui_).show(opening.texts);
    ui_->chkTrueTest->setChecked(opening.trueTest);
    if (opening.newMode) ui_->edtTestFieldName->setFocus();
    return true;
}

void frmExportTestFieldEdit::optLevel_Click()
{
    boxesOf(*ui_).applyRules();
}

void frmExportTestFieldEdit::cbTestType_Click()
{
    boxesOf(*ui_).applyRules();
}

ExportEditTexts frmExportTestFieldEdit::texts() const
{
    return boxesOf(*ui_).read();
}

void frmExportTestFieldEdit::btnOK_Click()
{
    // Comes before logic_.OK, which in New mode writes the name before it has checked the boxes
    // after it.
    if (refuseUnstorableText({ui_->edtTestFieldName, ui_->edtLiteral}, this)) return;
    const auto refused = logic_.OK(texts(), ui_->chkTrueTest->isChecked());
    if (!refused) {
        // accept does not pass through reject, so the Ok just set by the logic stays true.
        accept();
        return;
    }
    showBox(refused->message, this);
    boxesOf(*ui_).focus(*refused);
}

void frmExportTestFieldEdit::btnCancel_Click()
{
    reject();
}

// The window's close button ends here too, since QDialog closes through reject. Cancel clears Ok
// alone: leftChanged still reports writes that could not be put back.
void frmExportTestFieldEdit::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] { logic_.Cancel(); });
    QDialog::reject();
}

void frmExportTestFieldEdit::btnHelp_Click()
{
    showDialogHelp(helpContext_);
}

QLineEdit& frmExportTestFieldEdit::edtTestFieldName() const
{
    return *ui_->edtTestFieldName;
}
QLabel& frmExportTestFieldEdit::lblTestFieldName() const
{
    return *ui_->lblTestFieldName;
}
QLabel& frmExportTestFieldEdit::lblExportTemplateName() const
{
    return *ui_->lblExportTemplateName;
}
QLabel& frmExportTestFieldEdit::lblExportFieldName() const
{
    return *ui_->lblExportFieldName;
}
QLineEdit& frmExportTestFieldEdit::edtRow() const
{
    return *ui_->edtRow;
}
QLabel& frmExportTestFieldEdit::lblRow() const
{
    return *ui_->lblRow;
}
QLineEdit& frmExportTestFieldEdit::edtColumn() const
{
    return *ui_->edtColumn;
}
QLineEdit& frmExportTestFieldEdit::edtLength() const
{
    return *ui_->edtLength;
}
QRadioButton& frmExportTestFieldEdit::optPageLevel() const
{
    return *ui_->optPageLevel;
}
QRadioButton& frmExportTestFieldEdit::optDetailLevel() const
{
    return *ui_->optDetailLevel;
}
// Its current row is a position in the logic's CodeChoice, not the stored type; the logic's OK
// translates it with codeAt.
QComboBox& frmExportTestFieldEdit::cbTestType() const
{
    return *ui_->cbTestType;
}
QLineEdit& frmExportTestFieldEdit::edtLiteral() const
{
    return *ui_->edtLiteral;
}
QLabel& frmExportTestFieldEdit::lblLiteral() const
{
    return *ui_->lblLiteral;
}
QCheckBox& frmExportTestFieldEdit::chkTrueTest() const
{
    return *ui_->chkTrueTest;
}
QPushButton& frmExportTestFieldEdit::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
