#pragma once
// The Send Email dialog: which pages (all, the current one, a typed range) in which form
// (text, or PDF fitted and in landscape as checked), mailed through frmSendEmailLogic. It
// closes itself after Cancel, after a send and after a failure of the server's, which ends
// the Send.
#include "desk/reportwin/DialogBoxes.h"
#include "desk/reportwin/frmSendEmailLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace Ui {
class frmSendEmail;
}

namespace desk {

class frmSendEmail : public QDialog {
public:
    explicit frmSendEmail(QWidget* owner);
    ~frmSendEmail() override;

    frmSendEmailLogic& logic() { return logic_; }
    // Where its boxes are shown: over itself unless the window that opens it says otherwise.
    void setBoxes(DialogBoxes boxes) { boxes_ = std::move(boxes); }
    // What the dialog shows each time it is activated: for the PDF itself a typed range
    // in PDF only.
    void Activate();
    [[nodiscard]] EmailChoices choices() const;
    void btnSendEmail_Click();
    void btnCancel_Click();

    QRadioButton& radAllPages() const;
    QRadioButton& radCurrentPage() const;
    QRadioButton& radPageRange() const;
    QLineEdit& edtText() const;
    QRadioButton& radText() const;
    QRadioButton& radPDF() const;
    QCheckBox& chkFitToPage() const;
    QCheckBox& chkLandscape() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::frmSendEmail> ui_;
    frmSendEmailLogic logic_;
    DialogBoxes boxes_;
};

} // namespace desk
