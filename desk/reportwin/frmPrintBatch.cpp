/*
 * Collects the printer and the two page options for a print run. Load fills the controls from the
 * current printer and the stored settings, and has to return true before the dialog is shown.
 * Print copies the check boxes into the fields the caller reads and saves them; Cancel does
 * neither. Setup works on the printer at once, and Cancel does not undo it.
 */
#include "desk/reportwin/frmPrintBatch.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DialogHelp.h"
#include "desk/reportwin/PrintDlg.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/ui_frmPrintBatch.h"
#include "platform/ui/Printer.h"

namespace desk {

namespace {
constexpr std::int32_t kPrintBatchHelpContext = 421;
// The printer dialog in its setup form.
constexpr std::int32_t kSetupFlags = 64;
} // namespace

frmPrintBatch::frmPrintBatch(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmPrintBatch>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frmPrintBatch"));
    onClicked(ui_->btnPrint, this, [this] { btnPrint_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
    onClicked(ui_->btnSetup, this, [this] { btnSetup_Click(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

frmPrintBatch::~frmPrintBatch() = default;

bool frmPrintBatch::Load()
{
    const std::optional<QString> device = prepareCurrentPrinter();
    // Leaves before any control is filled; without a device name there is nothing to show or print
    // on.
    if (!device) return false;
    ui_->lblPrinter->setText(*device);
    // Only the check boxes take the stored settings; FitToPage_ and SkipLastPage_ stay as they
    // were until Print is clicked.
    ui_->chkFitToPage->setChecked(settingIsOn(QStringLiteral("PrinterFitToPage")));
    ui_->chkSkipLastPage->setChecked(settingIsOn(QStringLiteral("PrinterSkipLastPage")));
    return true;
}

void frmPrintBatch::btnPrint_Click()
{
    FitToPage_ = ui_->chkFitToPage->isChecked();
    SkipLastPage_ = ui_->chkSkipLastPage->isChecked();
    savePrintVersionChoices(FitToPage_, SkipLastPage_);
    Ok_ = true;
    done(QDialog::Accepted);
}

void frmPrintBatch::btnCancel_Click()
{
    // Withdraws the Ok of an earlier Print on the same dialog object.
    Ok_ = false;
    done(QDialog::Rejected);
}

void frmPrintBatch::btnSetup_Click()
{
    if (!PrintDlg::PrinterSetup(this, kSetupFlags)) return;
    // The name is read afresh, as the setup may have chosen another printer; one without a name
    // shows as empty text.
    ui_->lblPrinter->setText(ui::currentPrinter().deviceName().value_or(QString()));
}

void frmPrintBatch::btnHelp_Click()
{
    showDialogHelp(kPrintBatchHelpContext);
}

QLabel& frmPrintBatch::lblPrinter() const
{
    return *ui_->lblPrinter;
}
QCheckBox& frmPrintBatch::chkFitToPage() const
{
    return *ui_->chkFitToPage;
}
QCheckBox& frmPrintBatch::chkSkipLastPage() const
{
    return *ui_->chkSkipLastPage;
}

} // namespace desk
