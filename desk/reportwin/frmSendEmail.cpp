/*
 * Turns the state of the form into one EmailChoices value and hands it to logic_, which checks the
 * range and then makes and mails the attachment. Click handlers keep the range box and the two PDF
 * check boxes in step with the radio buttons. The logic returns its message boxes as values, and
 * the dialog shows them through boxes_.
 */
#include "desk/reportwin/frmSendEmail.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/OptionButtons.h"
#include "desk/reportwin/ui_frmSendEmail.h"

namespace desk {

frmSendEmail::frmSendEmail(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmSendEmail>()), boxes_(ownBoxes(this))
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frmSendEmail"));
    // Load: PDF is the format chosen first; the range box shows with Page Range only.
    ui_->edtText->hide();
    chooseOption(*ui_->radPDF);
    for (QRadioButton* option : {ui_->radAllPages, ui_->radCurrentPage})
        onClicked(option, this, [this] { ui_->edtText->hide(); });
    onClicked(ui_->radPageRange, this, [this] { ui_->edtText->show(); });
    onClicked(ui_->radPDF, this, [this] {
        ui_->chkFitToPage->setEnabled(true);
        ui_->chkLandscape->setEnabled(true);
    });
    onClicked(ui_->radText, this, [this] {
        ui_->chkFitToPage->setEnabled(false);
        ui_->chkLandscape->setEnabled(false);
    });
    onClicked(ui_->btnSendEmail, this, [this] { btnSendEmail_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
}

// Defined here because the header only forward-declares Ui::frmSendEmail, and unique_ptr needs the
// complete type to delete it.
frmSendEmail::~frmSendEmail() = default;

// Activate runs at each show, so SetReportIsPdf has to be set on logic() beforehand to take
// effect.
void frmSendEmail::showEvent(QShowEvent* event)
{
    runCommand(this, [&] {
        QDialog::showEvent(event);
        Activate();
    });
}

// Sets the check boxes and the range box directly instead of counting on the click handlers.
// Nothing in this class enables the disabled radio buttons again, so clearing the flag later does
// not bring them back.
void frmSendEmail::Activate()
{
    if (!logic_.SetReportIsPdf) return;
    ui_->radText->setEnabled(false);
    ui_->chkFitToPage->setEnabled(true);
    ui_->chkLandscape->setEnabled(true);
    chooseOption(*ui_->radPDF);
    ui_->radCurrentPage->setEnabled(false);
    ui_->radAllPages->setEnabled(false);
    chooseOption(*ui_->radPageRange);
    ui_->edtText->show();
}

// The fields are copied even where they do not apply: with "2-4" typed and All Pages then chosen,
// range still holds "2-4", and rangeText ignores it. Likewise Send drops fitToPage and landscape
// for text.
EmailChoices frmSendEmail::choices() const
{
    EmailChoices c;
    c.pages = ui_->radAllPages->isChecked()    ? EmailChoices::Pages::All
              : ui_->radPageRange->isChecked() ? EmailChoices::Pages::Range
                                               : EmailChoices::Pages::Current;
    c.range = ui_->edtText->text();
    c.text = ui_->radText->isChecked();
    c.fitToPage = ui_->chkFitToPage->isChecked();
    c.landscape = ui_->chkLandscape->isChecked();
    return c;
}

void frmSendEmail::btnSendEmail_Click()
{
    const EmailChoices chosen = choices();
    if (const auto refused = logic_.CheckRange(chosen)) {
        boxes_(*refused);
        // A range typed wrong is typed again. A page count the server did not give ends the
        // Send as an attachment it did not make does.
        if (refused->kind() == ActionBox::Kind::Failure) {
            done(QDialog::Rejected);
            return;
        }
        ui_->edtText->setFocus();
        return;
    }
    // The result is Accepted even when Send returns a box, so a caller cannot take it as proof
    // that the mail went out.
    if (const auto box = logic_.Send(chosen)) boxes_(*box);
    done(QDialog::Accepted);
}

void frmSendEmail::btnCancel_Click()
{
    done(QDialog::Rejected);
}

// This and the accessors below return widgets that live no longer than the dialog.
QRadioButton& frmSendEmail::radAllPages() const
{
    return *ui_->radAllPages;
}
QRadioButton& frmSendEmail::radCurrentPage() const
{
    return *ui_->radCurrentPage;
}
QRadioButton& frmSendEmail::radPageRange() const
{
    return *ui_->radPageRange;
}
QLineEdit& frmSendEmail::edtText() const
{
    return *ui_->edtText;
}
QRadioButton& frmSendEmail::radText() const
{
    return *ui_->radText;
}
QRadioButton& frmSendEmail::radPDF() const
{
    return *ui_->radPDF;
}
QCheckBox& frmSendEmail::chkFitToPage() const
{
    return *ui_->chkFitToPage;
}
QCheckBox& frmSendEmail::chkLandscape() const
{
    return *ui_->chkLandscape;
}

} // namespace desk
