#pragma once
// The logon dialog: a user id and password for one registered server, logged on through a
// new Client; when the server says the password has expired, it grows two rows for a new
// password and logs on again with the change. Load runs before the dialog is shown, so
// tests fill its fields and press its buttons without showing it.
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace desk {

class frmLogon : public QDialog {
public:
    explicit frmLogon(QWidget* owner = nullptr);
    ~frmLogon() override;

    void setServerName(const QString& name) { ServerName_ = name; }
    void setUserID(const QString& userId) { initialUserId_ = userId; }
    // The logged-on connection after a logon that succeeded; nothing after Cancel or close.
    [[nodiscard]] com::ComPtr<qvlink::IClient> ServerConnection() const
    {
        return ServerConnection_;
    }

    // False when there is no server name to log on to (after its box): do not show it.
    bool Load();
    void btnLogon_Click();
    void btnCancel_Click() { reject(); }
    [[nodiscard]] bool ExpiredPasswordMode() const { return expired_; }

    QLineEdit& edtUserID() const { return *edtUserID_; }
    QLineEdit& edtPassword() const { return *edtPassword_; }
    QLineEdit& edtNewPassword() const { return *edtNewPassword_; }
    QLineEdit& edtConfirmPassword() const { return *edtConfirmPassword_; }
    QPushButton& btnLogon() const { return *btnLogon_; }
    QPushButton& btnCancel() const { return *btnCancel_; }
    QLabel& lblServer() const { return *lblServer_; }

    void reject() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void createControls();
    void showNewPasswordRows(bool shown);
    void focusUserId();
    void focusNewPassword();
    void clearPasswords(bool old, bool fresh);
    void refused(const QString& text, const QString& title);
    void afterStatus(std::int32_t istat);

    QString ServerName_;
    QString initialUserId_;
    com::ComPtr<qvlink::IClient> ServerConnection_;
    int heightStep_ = 1000; // twips: the two rows of the new password
    bool expired_ = false;
    QPoint lastMouseDown_;

    QLabel* picture_ = nullptr;
    QLabel* lblServer_ = nullptr;
    QLineEdit* edtUserID_ = nullptr;
    QLineEdit* edtPassword_ = nullptr;
    QLabel* lblNewPassword_ = nullptr;
    QLineEdit* edtNewPassword_ = nullptr;
    QLabel* lblConfirmPassword_ = nullptr;
    QLineEdit* edtConfirmPassword_ = nullptr;
    QPushButton* btnLogon_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

} // namespace desk
