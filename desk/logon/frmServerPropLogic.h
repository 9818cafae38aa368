#pragma once
// What the server properties dialog shows, apart from its widgets: one server's
// registration as the client library lists it, and the user's logon on it, as the texts of
// the dialog's rows. Tests drive it directly.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace desk {

class clsServer;

class frmServerPropLogic {
public:
    // Reads the server's registration through a new Client. When no Client can be made:
    // the box to show, and the dialog closes.
    [[nodiscard]] std::optional<ui::MessageBoxRequest>
    setServer(const std::shared_ptr<clsServer>& server);

    [[nodiscard]] const QString& ServerName() const { return ServerName_; }
    // Empty when the client library no longer lists the registration.
    [[nodiscard]] const QString& IPAddress() const { return IPAddress_; }
    [[nodiscard]] const QString& LgnPort() const { return LgnPort_; }
    [[nodiscard]] const QString& RSPort() const { return RSPort_; }
    [[nodiscard]] const QString& Status() const { return Status_; }
    // The rows of the user (User ID, Authority, Department) are shown while logged on.
    [[nodiscard]] bool UserRowsShown() const { return loggedOn_; }
    [[nodiscard]] const QString& userID() const { return userID_; }
    [[nodiscard]] const QString& Department() const { return Department_; }
    // Nothing for a level without a name: the label keeps its text.
    [[nodiscard]] const std::optional<QString>& Authority() const { return Authority_; }

    [[nodiscard]] static std::optional<QString> authorityName(std::int32_t level);

private:
    QString ServerName_;
    QString IPAddress_;
    QString LgnPort_;
    QString RSPort_;
    QString Status_;
    bool loggedOn_ = false;
    QString userID_;
    QString Department_;
    std::optional<QString> Authority_;
};

} // namespace desk
