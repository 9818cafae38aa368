#pragma once
// Server registration: adds a registration (name, address and the two ports) to the client
// library's server list, or updates the address and ports of one, through a Client of its
// own and the ServerInfo objects it hands out. Load runs before the dialog is shown, so
// tests fill its fields and press its buttons without showing it.
#include "desk/common/NumberBox.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/Handles.h"
#include "desk/server/LogonRegistrations.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmNetworkRegisterServer;
}

namespace desk {

class ServerCollection;

class frmNetworkRegisterServer : public QDialog {
public:
    explicit frmNetworkRegisterServer(QWidget* owner = nullptr);
    ~frmNetworkRegisterServer() override;

    // The registration to update; "" adds one.
    void setServer(const QString& name) { Server_ = name; }
    // The main window's servers, for the duplicate check; not owned.
    void setServerCollection(const ServerCollection* servers) { ServerCollection_ = servers; }

    // False when the dialog closed itself at load (after its box): do not show it.
    bool Load();
    void btnAdd_Click();
    void btnUpdate_Click();
    void btnReset_Click();
    void btnCancel_Click() { reject(); }

    QLineEdit& edtName() const;
    QLineEdit& edtAddress() const;
    QLineEdit& edtRSPort() const;
    QLineEdit& edtLogonPort() const;
    QPushButton& btnAdd() const;
    QPushButton& btnUpdate() const;
    QPushButton& btnReset() const;
    QPushButton& btnCancel() const;

    void reject() override;

private:
    [[nodiscard]] bool updateMode() const { return !Server_.isEmpty(); }
    void setAddModeFields();
    // Reads the registration into the fields; false when the dialog closed itself.
    bool fillFromRegistration();
    // The dialog's Client, created on first use; false (after the box titled `title`)
    // when it cannot be created.
    bool ensureClient(const QString& title);
    void fieldsChanged();
    // The name as registered: without the blanks around it.
    [[nodiscard]] QString name() const;
    // Both ports as numbers; nothing (after a box titled `title`) when one does not fit.
    struct Ports {
        std::int32_t report = 0;
        std::int32_t logon = 0;
    };
    std::optional<Ports> ports(const QString& title);
    // Writes the fields into info_; the text of the library's failure when a value did not go
    // through.
    [[nodiscard]] std::optional<QString> putFields(const Ports& ports);
    // Lets go of the ServerInfo and the Client and ends the dialog.
    void finish(bool success);

    std::unique_ptr<Ui::frmNetworkRegisterServer> ui_;
    QString Server_;
    const ServerCollection* ServerCollection_ = nullptr;
    std::optional<RegistrationList> registrations_;
    ServerInfoHandle info_;
    // The registration as read, which an update compares against the one stored by then.
    std::optional<StoredValues> loaded_;
    // The ports as the registration held them when shown (none in add mode).
    NumberBox reportPort_;
    NumberBox logonPort_;
};

} // namespace desk
