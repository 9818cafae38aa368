/*
 * Asks the user what to print and keeps the answers for the caller to read after the dialog has
 * closed. The page count and the filter flag have to be set before Load, which refuses to go on
 * without pages or a printer. The Print button checks a typed range before it copies the controls
 * into the answer members, so a range fault leaves the earlier answers untouched. Ok() tells a
 * confirmed dialog from one given up with Cancel.
 */
#include "desk/reportwin/frmPrintReport.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DialogHelp.h"
#include "desk/common/OptionButtons.h"
#include "desk/common/PageRange.h"
#include "desk/reportwin/PrintDlg.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/ui_frmPrintReport.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"

namespace desk {

namespace {
constexpr std::int32_t kPrintHelpContext = 421;
}

frmPrintReport::frmPrintReport(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmPrintReport>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frmPrintReport"));
    // Chosen before the toggled signals are connected, so no handler runs for it; Load sets the
    // state of the range box itself.
    chooseOption(*ui_->optCurrent);
    for (QRadioButton* option : {ui_->optAll, ui_->optCurrent, ui_->optRange, ui_->optFilter})
        connect(option, &QRadioButton::toggled, this,
                guarded(this, [this] { ui_->edtRange->setEnabled(ui_->optRange->isChecked()); }));
    optionFocusesItsBox(*ui_->optRange, *ui_->edtRange);
    onClicked(ui_->btnPrint, this, [this] { (void)btnPrint_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
    onClicked(ui_->btnSetup, this, [this] { btnSetup_Click(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

frmPrintReport::~frmPrintReport() = default;

bool frmPrintReport::Load()
{
    if (PageCount_ <= 0) {
        (void)ui::MsgBox(QStringLiteral("Internal error, PageCount is required"), ui::vbCritical);
        return false;
    }
    const std::optional<QString> device = prepareCurrentPrinter();
    if (!device) return false;
    ui_->lblPrinter->setText(*device);
    ui_->optFilter->setEnabled(Filter_);
    ui_->chkFitToPage->setChecked(settingIsOn(QStringLiteral("PrinterFitToPage")));
    ui_->edtRange->setEnabled(false);
    return true;
}

bool frmPrintReport::btnPrint_Click()
{
    if (ui_->optRange->isChecked()) {
        if (const std::optional<QString> fault = rangeBoxFault(ui_->edtRange->text(), PageCount_)) {
            (void)ui::MsgBox(*fault, ui::vbExclamation);
            ui_->edtRange->setFocus();
            return false;
        }
    }
    PrintAll_ = ui_->optAll->isChecked();
    PrintCurrent_ = ui_->optCurrent->isChecked();
    PrintRange_ = ui_->optRange->isChecked();
    PrintFilter_ = ui_->optFilter->isChecked();
    // The text counts only while the range option is chosen, so a range typed and then given up is
    // not passed on.
    range_ = PrintRange_ ? ui_->edtRange->text() : QString();
    PrintToFile_ = ui_->chkToFile->isChecked();
    FitToPage_ = ui_->chkFitToPage->isChecked();
    // Stored on Print only: a cancelled dialog leaves the kept setting as it was, and Load reads
    // it back the next time.
    saveOnOffSetting(QStringLiteral("PrinterFitToPage"), FitToPage_);
    Ok_ = true;
    hide();
    done(QDialog::Accepted);
    return true;
}

void frmPrintReport::btnCancel_Click()
{
    // Only Ok_ changes here. The other answers keep what the last Print gave them, so Ok() has to
    // be asked first.
    Ok_ = false;
    done(QDialog::Rejected);
}

void frmPrintReport::btnSetup_Click()
{
    ui::CommonDialog dialog(this);
    if (!dialog.ShowPrinter()) return;
    // A printer that gives no device name leaves the label empty.
    ui_->lblPrinter->setText(ui::currentPrinter().deviceName().value_or(QString()));
}

void frmPrintReport::btnHelp_Click()
{
    showDialogHelp(kPrintHelpContext);
}

QLabel& frmPrintReport::lblPrinter() const
{
    return *ui_->lblPrinter;
}
QRadioButton& frmPrintReport::optAll() const
{
    return *ui_->optAll;
}
QRadioButton& frmPrintReport::optCurrent() const
{
    return *ui_->optCurrent;
}
QRadioButton& frmPrintReport::optRange() const
{
    return *ui_->optRange;
}
QRadioButton& frmPrintReport::optFilter() const
{
    return *ui_->optFilter;
}
QLineEdit& frmPrintReport::edtRange() const
{
    return *ui_->edtRange;
}
QCheckBox& frmPrintReport::chkToFile() const
{
    return *ui_->chkToFile;
}
QCheckBox& frmPrintReport::chkFitToPage() const
{
    return *ui_->chkFitToPage;
}

} // namespace desk
