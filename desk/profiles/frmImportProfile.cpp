/*
 * Moves an import profile between the dialog's widgets and the logic object, which does the checks
 * and server calls. Load must run before the dialog is shown: it fills the widgets and saves the
 * mouse pointer that FillFileNames puts back. Edits then re-evaluate the OK button through
 * AllFieldsFilled, and the file and report lists are requested only when their combos drop down.
 * OK gathers the widgets into one ImportProfileEdits and acts on the answer.
 */
#include "desk/profiles/frmImportProfile.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/DropDownCombo.h"
#include "desk/common/StoredText.h"
#include "desk/profiles/ProfileForms.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/DeletedElsewhere.h"
#include "platform/ui/MousePointer.h"

#include "desk/profiles/ui_frmImportProfile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace desk {

frmImportProfile::frmImportProfile(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmImportProfile>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtImportProfileName, boxWidth(widths::ImportProfileName));
    setBoxWidth(*ui_->edtLRECL, boxWidth(widths::RecordLength, 5));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    options_ = {ui_->rbASCII, ui_->rbEBCDIC,  ui_->rbPDF,    ui_->rbPDF2,  ui_->rbPC,
                ui_->rbANSI,  ui_->rbMachine, ui_->edtLRECL, ui_->lblLRECL};
    installProfileNameBox(ui_->edtImportProfileName, [this] { AllFieldsFilled(); });
    installProfileNumberBox(ui_->edtLRECL, [this] { AllFieldsFilled(); });
    connect(ui_->edtImportProfileName, &QLineEdit::textChanged, this,
            guarded(this, [this] { AllFieldsFilled(); }));
    connect(ui_->cbFileName, &QComboBox::editTextChanged, this,
            guarded(this, [this] { AllFieldsFilled(); }));
    // Qt emits activated only for a choice the user makes, so filling this list from code does not
    // touch OK.
    connect(ui_->cbReportName, &QComboBox::activated, this,
            guarded(this, [this] { AllFieldsFilled(); }));
    onClicked(ui_->chkAutoImport, this, [this] { AllFieldsFilled(); });
    // The source buttons are not in this list because sourcePicked ends with the same call.
    for (QRadioButton* option : {ui_->rbPC, ui_->rbANSI, ui_->rbMachine})
        onClicked(option, this, [this] { AllFieldsFilled(); });
    options_.onSourcePicked(this, [this](SourceOption source) { sourcePicked(source); });
    ui_->cbFileName->onDropDown = guarded(this, [this] { FillFileNames(); });
    // What the import profile's record holds of the file name or mask.
    if (QLineEdit* typed = ui_->cbFileName->lineEdit())
        setBoxWidth(*typed, boxWidth(widths::ImportFileName));
    ui_->cbReportName->onDropDown = guarded(this, [this] { FillReportNames(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

frmImportProfile::~frmImportProfile() = default;

QLineEdit& frmImportProfile::edtImportProfileName() const
{
    return *ui_->edtImportProfileName;
}
QLabel& frmImportProfile::lblImportProfileName() const
{
    return *ui_->lblImportProfileName;
}
DropDownCombo& frmImportProfile::cbFileName() const
{
    return *ui_->cbFileName;
}
DropDownCombo& frmImportProfile::cbReportName() const
{
    return *ui_->cbReportName;
}
QCheckBox& frmImportProfile::chkAutoImport() const
{
    return *ui_->chkAutoImport;
}
QPushButton& frmImportProfile::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmImportProfile::btnCancel() const
{
    return *ui_->btnCancel;
}

bool frmImportProfile::Load()
{
    loadPointer_ = ui::screenMousePointer();
    const DialogLoad load = logic_.Load();
    if (load.box) showBox(*load.box, this);
    if (!load.shown) return false;
    const ImportProfileEdits& loaded = logic_.Loaded();
    const bool fresh = logic_.IsNew();
    // Only a new profile's name can be typed. A stored one appears in the label, and its name box
    // stays hidden and empty.
    ui_->edtImportProfileName->setVisible(fresh);
    ui_->edtImportProfileName->clear();
    ui_->lblImportProfileName->setVisible(!fresh);
    ui_->lblImportProfileName->setText(loaded.name);
    ui_->cbFileName->setEditText(loaded.fileName);
    // The loaded report is the sole entry until the list is first dropped down, so OK sends it
    // back unchanged if the user never opens the list.
    ui_->cbReportName->addItem(loaded.report);
    ui_->cbReportName->setCurrentIndex(0);
    ui_->chkAutoImport->setChecked(loaded.enabled);
    options_.selectSource(loaded.source);
    options_.apply(logic_.LoadedStates());
    showWhole(*ui_->edtLRECL, loaded.lrecl);
    ui_->btnOK->setText(logic_.OkCaption());
    // OK waits for the first change.
    ui_->btnOK->setEnabled(false);
    return true;
}

void frmImportProfile::AllFieldsFilled()
{
    // The file name must not be empty, and a new profile needs a name as well. The record length
    // is not tested until OK is pressed.
    ui_->btnOK->setEnabled(
        logic_.OkEnabled(ui_->edtImportProfileName->text(), ui_->cbFileName->currentText()));
}

void frmImportProfile::FillFileNames()
{
    ui::setScreenMousePointer(ui::vbHourglass);
    const QString text = ui_->cbFileName->currentText();
    const auto list = logic_.FileNames(text);
    // Nothing comes back when the text equals the mask listed last, and a failed listing brings a
    // message without names. Either way the present entries stay.
    if (list && list->names) {
        ui_->cbFileName->clear();
        for (const QString& name : *list->names)
            ui_->cbFileName->addItem(name);
        // Clearing and refilling the combo changes its edit text, and index -1 empties it, so the
        // user's mask is put back last.
        ui_->cbFileName->setCurrentIndex(-1);
        ui_->cbFileName->setEditText(text);
    }
    // The pointer returns to its state at Load before any box opens, so the message does not
    // appear under an hourglass.
    ui::setScreenMousePointer(loadPointer_);
    if (list && list->message) showBox(*list->message, this);
}

void frmImportProfile::FillReportNames()
{
    const auto list = logic_.ReportNames(ui_->cbReportName->currentText());
    if (!list) return;
    ui_->cbReportName->clear();
    for (const QString& entry : list->entries)
        ui_->cbReportName->addItem(entry);
    // With server names A and B, selection B gives index 1, while a selection C that is no longer
    // listed is put first and gives index 0. An index of -1 leaves nothing selected.
    ui_->cbReportName->setCurrentIndex(list->selected);
    if (list->message) showBox(*list->message, this);
}

void frmImportProfile::sourcePicked(SourceOption source)
{
    // These states follow from the source alone, unlike those Load applies from the stored
    // profile. They are applied before the focus moves, since a disabled box cannot take it.
    options_.apply(optionsForSource(source));
    if (source == SourceOption::EBCDIC && logic_.LreclTakesFocus()) ui_->edtLRECL->setFocus();
    AllFieldsFilled();
}

void frmImportProfile::btnOK_Click()
{
    // Runs before the edits are gathered, so a refused text never reaches the logic and the dialog
    // stays open.
    if (refuseUnstorableText({ui_->edtImportProfileName, ui_->cbFileName}, this)) return;
    const ImportProfileEdits edits{.name = ui_->edtImportProfileName->text(),
                                   .fileName = ui_->cbFileName->currentText(),
                                   .report = ui_->cbReportName->currentText(),
                                   .enabled = ui_->chkAutoImport->isChecked(),
                                   .source = options_.source(),
                                   .carriage = options_.carriage(),
                                   .lrecl = ui_->edtLRECL->text()};
    // For a new name the server already lists, the answer holds a box and focusName but not close:
    // the message appears, then the name is selected for retyping and the dialog remains.
    const auto answer = logic_.OK(edits, askingOver(this));
    if (answer.box) showBox(*answer.box, this);
    if (answer.focusLrecl) {
        ui_->edtLRECL->setFocus();
        ui_->edtLRECL->selectAll();
    }
    if (answer.focusName) {
        ui_->edtImportProfileName->setFocus();
        ui_->edtImportProfileName->selectAll();
    }
    if (answer.close) accept();
}

} // namespace desk
