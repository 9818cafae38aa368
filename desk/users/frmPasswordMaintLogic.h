#pragma once
// What the password change dialog decides apart from its widgets: whose password it
// changes (the caller's own with the current password, or as an administrator another
// user's), the server's password rules shown and checked before the request, and the
// request itself. Password texts handed in are wiped once used. Tests drive it directly.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace desk {

class clsServer;

struct PasswordOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    QString userId;
    bool ownPassword = false; // the current password is asked, no change at next logon
    QString rules;            // lblPasswordInfo
};

enum class PasswordField { None, Current, New };

struct PasswordAnswer {
    std::optional<ui::MessageBoxRequest> message;
    bool emptyNew = false; // the new password and the confirmation
    bool emptyAll = false; // all three boxes
    PasswordField focus = PasswordField::None;
    bool close = false;
};

class frmPasswordMaintLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    // Trailing blanks are cut.
    void setSelUserID(const QString& id);

    [[nodiscard]] PasswordOpening Load();
    // OK is offered when both new texts reach the minimum length and the current password
    // is typed (in the caller's own mode).
    [[nodiscard]] bool CanChange(const QString& current, const QString& newPassword,
                                 const QString& confirm) const;
    // Checks the rules and sends the change; wipes the three texts.
    [[nodiscard]] PasswordAnswer OK(QString& current, QString& newPassword, QString& confirm,
                                    bool requireChange);

private:
    std::shared_ptr<clsServer> Server_;
    QString SelUserID_;
    bool own_ = false;
    std::int32_t minLength_ = 0;
    std::int32_t userIdAsPassword_ = 0;
};

} // namespace desk
