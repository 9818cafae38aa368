/*
 * Asks in which form a version is mailed and leaves the answer in two flags. Continue copies the
 * radio button into UsePdfVersion_; Cancel, Esc and the close box all end in btnCancel_Click,
 * which sets Cancelled_.
 */
#include "desk/reportwin/frmChooseEmailSource.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/reportwin/ui_frmChooseEmailSource.h"

namespace desk {

frmChooseEmailSource::frmChooseEmailSource(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmChooseEmailSource>())
{
    ui_->setupUi(this);
    keepCaptionWidth(*this);
    setObjectName(QStringLiteral("frmChooseEmailSource"));
    onClicked(ui_->btnContinue, this, [this] { btnContinue_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
}

frmChooseEmailSource::~frmChooseEmailSource() = default;

void frmChooseEmailSource::btnContinue_Click()
{
    // Read on Continue only: after a cancel UsePdfVersion_ keeps its earlier value, so Cancelled()
    // has to be asked first.
    UsePdfVersion_ = ui_->radEmailPdf->isChecked();
    done(QDialog::Accepted);
}

void frmChooseEmailSource::btnCancel_Click()
{
    Cancelled_ = true;
    // done() and not reject(): the override below calls this method, and the two would recurse
    // without end.
    done(QDialog::Rejected);
}

void frmChooseEmailSource::reject()
{
    runCommand(this, [&] {
        // Esc and the close box.
        btnCancel_Click();
    });
}

QRadioButton& frmChooseEmailSource::radEmailPdf() const
{
    return *ui_->radEmailPdf;
}
QRadioButton& frmChooseEmailSource::radEmailText() const
{
    return *ui_->radEmailText;
}

} // namespace desk
