#pragma once
// The password change dialog: the caller's own password, or another user's for an
// administrator. Its layout is frmPasswordMaint.ui; what it decides is
// frmPasswordMaintLogic. Every key typed passes one filter (capitals and digits; any other
// key beeps); Esc does what Cancel does. The caller sets Server and SelUserID, runs Load (false:
// the dialog closed at once) and shows it.
#include "desk/users/frmPasswordMaintLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmPasswordMaint;
}

namespace desk {

class frmPasswordMaint : public QDialog {
public:
    explicit frmPasswordMaint(QWidget* owner = nullptr);
    ~frmPasswordMaint() override;

    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    void setSelUserID(const QString& id) { logic_.setSelUserID(id); }

    [[nodiscard]] bool Load();
    void btnOK_Click();

    QLabel& lblUserID() const;
    QLabel& lblPasswordInfo() const;
    QLineEdit& edtCurrentPassword() const;
    QLineEdit& edtNewPassword() const;
    QLineEdit& edtConfirmPassword() const;
    QCheckBox& chkReqChangePassword() const;
    QPushButton& btnOK() const;

protected:
private:
    void CanChange();
    void ClearPasswords();

    std::unique_ptr<Ui::frmPasswordMaint> ui_;
    frmPasswordMaintLogic logic_;
};

} // namespace desk
