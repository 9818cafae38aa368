#pragma once
// The logon policy of a server: minimum password length, password expiration, logon
// attempts, idle logoff time and the two password rules, read through the server's
// connection into a LogonDefaults object, checked as typed, and saved back whole. Load runs
// before the dialog is shown, so tests type into it and press its buttons without showing it.
#include "desk/logon/frmLogonDefaultsLogic.h"

#include <QDialog>

#include <cstddef>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmLogonDefaults;
}

namespace desk {

class frmLogonDefaults : public QDialog {
public:
    explicit frmLogonDefaults(QWidget* owner = nullptr);
    ~frmLogonDefaults() override;

    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }

    // False when there is no server (after its box): do not show it.
    bool Load();
    // True when every numeric field has a text; else its box and the focus on the first
    // empty one.
    [[nodiscard]] bool CheckLogonDefaults();
    // Copies the fields into the LogonDefaults object and saves it over the policy as the
    // server holds it now, asking when another administrator changed a value this dialog
    // changed too; true when the server took it.
    bool ApplyLogonDefaults();
    void btnOK_Click();
    void btnApply_Click();
    void btnCancel_Click() { reject(); }

    QLineEdit& edtPasswordMinLength() const;
    QLineEdit& edtExpiration() const;
    QLineEdit& edtLogonAttempts() const;
    QLineEdit& edtIdleLogoff() const;
    QLabel& lblIdleLogoff() const;
    QCheckBox& chkUseridAndPasswordDifferent() const;
    QCheckBox& chkPasswordNeverExpires() const;
    QPushButton& btnOK() const;
    QPushButton& btnApply() const;
    QPushButton& btnCancel() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The range check of the numeric field `index` after its text changed.
    void fieldChanged(std::size_t index);
    void setButtons(bool enabled);
    // The fields show the policy, each value whole.
    void showValues(const frmLogonDefaultsLogic::Entries& entries);
    [[nodiscard]] frmLogonDefaultsLogic::Entries entries() const;
    [[nodiscard]] QLineEdit* edit(std::size_t index) const;

    std::unique_ptr<Ui::frmLogonDefaults> ui_;
    frmLogonDefaultsLogic logic_;
};

} // namespace desk
