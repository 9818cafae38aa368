#pragma once
// What the logon dialog decides, apart from its widgets: the server and the user id it is
// given, the logon through a new Client, what each status of the server asks of the dialog
// (its box, the fields it empties, where the focus goes, whether Log On stays enabled), the
// expired-password mode and its check of the new password. The dialog hands it the texts of
// its fields and carries out its answers; tests drive it directly.
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

enum class LogonField { UserID, Password, NewPassword, ConfirmPassword };

// The texts of the dialog's fields.
struct LogonTexts {
    QString userId;
    QString password;
    QString newPassword;
    QString confirmPassword;
};

// What the dialog does after a Log On, in this order: it empties the fields named, shows
// the rows of its mode, moves the focus, enables Log On or not, shows the box, and hides
// itself when logged on.
struct LogonAnswer {
    bool emptyPassword = false;
    bool emptyNewPasswords = false;
    std::optional<LogonField> focus;
    bool logOnEnabled = false;
    std::optional<ui::MessageBoxRequest> message;
    bool loggedOn = false;
};

class frmLogonLogic {
public:
    void setServerName(const QString& name) { ServerName_ = name; }
    void setUserID(const QString& userId) { userID_ = userId; }
    [[nodiscard]] const QString& ServerName() const { return ServerName_; }
    // The user id offered when the dialog opens.
    [[nodiscard]] const QString& userID() const { return userID_; }
    // The logon, logged on after a logon that succeeded; logged off after Cancel or close.
    [[nodiscard]] const clsServer& logon() const { return logon_; }
    // The logged-on connection after a logon that succeeded; nothing after Cancel or close.
    [[nodiscard]] auto ServerConnection() const { return logon_.ServerConnection(); }
    // The new-password rows are shown and the user id and password are kept as they are.
    [[nodiscard]] bool ExpiredPasswordMode() const { return expired_; }

    // Starts in the normal mode. Without a server name: the box to show instead of the
    // dialog.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Load();

    // Log On's enabled state after the text of `changed` changed: the other field of its
    // pair decides alone.
    [[nodiscard]] static bool logOnEnabledAfterChange(LogonField changed, const LogonTexts& texts);

    // In expired-password mode a new password that differs from its confirmation is
    // refused before anything is sent.
    [[nodiscard]] std::optional<LogonAnswer> checkNewPassword(const LogonTexts& texts) const;
    // The logon through a new Client (after the check above), and what its status asks.
    [[nodiscard]] LogonAnswer LogOn(const LogonTexts& texts);
    // Cancel and close let the connection go.
    void Cancel() { logon_.Logoff(); }

    // Whether a double-click copies the user id into the password: the press before it
    // lay right of and below the password field, both strictly, and the field is enabled.
    [[nodiscard]] static bool copiesUserId(QPoint press, const QRect& passwordField,
                                           bool passwordEnabled);

private:
    [[nodiscard]] LogonAnswer afterStatus(std::int32_t istat);
    // "Focus to the user id" and "focus to the new password": each is the user id in the
    // normal mode and the new password in the expired-password mode.
    [[nodiscard]] LogonField retryField() const;

    QString ServerName_;
    QString userID_;
    clsServer logon_;
    bool expired_ = false;
};

} // namespace desk
