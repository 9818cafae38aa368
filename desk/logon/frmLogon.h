#pragma once
// The logon dialog: a user id and password for one registered server, logged on through a
// new Client; when the server says the password has expired, it shows two more rows for a
// new password and logs on again with the change. Its layout is frmLogon.ui; what it decides
// is frmLogonLogic, whose answers it carries out. Load runs before the dialog is shown, so
// tests fill its fields and press its buttons without showing it.
#include "desk/logon/frmLogonLogic.h"

#include <QDialog>
#include <QPoint>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmLogon;
}

namespace desk {

class frmLogon : public QDialog {
public:
    explicit frmLogon(QWidget* owner = nullptr);
    ~frmLogon() override;

    void setServerName(const QString& name) { logic_.setServerName(name); }
    void setUserID(const QString& userId) { logic_.setUserID(userId); }
    // The logon, logged on after a logon that succeeded; logged off after Cancel or close.
    [[nodiscard]] const clsServer& logon() const { return logic_.logon(); }
    // The logged-on connection after a logon that succeeded; nothing after Cancel or close.
    [[nodiscard]] auto ServerConnection() const { return logic_.ServerConnection(); }

    // False when there is no server name to log on to (after its box): do not show it.
    bool Load();
    void btnLogon_Click();
    void btnCancel_Click() { reject(); }
    [[nodiscard]] bool ExpiredPasswordMode() const { return logic_.ExpiredPasswordMode(); }

    QLineEdit& edtUserID() const;
    QLineEdit& edtPassword() const;
    QLineEdit& edtNewPassword() const;
    QLineEdit& edtConfirmPassword() const;
    QPushButton& btnLogon() const;
    QPushButton& btnCancel() const;
    QLabel& lblServer() const;

    void reject() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] LogonTexts texts() const;
    QLineEdit& field(LogonField which) const;
    // The new-password rows are shown, and the user id and password enabled, by the mode.
    void showMode();
    void carryOut(const LogonAnswer& answer);

    std::unique_ptr<Ui::frmLogon> ui_;
    frmLogonLogic logic_;
    QPoint lastMouseDown_;
};

} // namespace desk
