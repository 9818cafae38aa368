#pragma once
// What the user properties dialog shows, apart from its widgets: one user profile of the
// server as its labels read it, and the picture of the user's authority level. Tests drive
// it directly.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <memory>
#include <optional>

namespace desk {

class clsServer;

class frmUserPropLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    // Trailing blanks are cut: the user is shown and fetched without them.
    void setUserID(const QString& id);

    struct LoadAnswer {
        std::optional<ui::MessageBoxRequest> box;
        bool closes = false;
    };
    [[nodiscard]] LoadAnswer Load();

    [[nodiscard]] const QString& userID() const { return userID_; }
    [[nodiscard]] const QString& UserName() const { return name_; }
    [[nodiscard]] const QString& ProfileUserID() const { return profileUserID_; }
    [[nodiscard]] const QString& Department() const { return department_; }
    [[nodiscard]] const QString& Phone() const { return phone_; }
    [[nodiscard]] const QString& Comments() const { return comments_; }
    [[nodiscard]] const QString& AuthorityLevel() const { return authority_; }
    // The picture of the level ("Admin", "Dadmin", "User"); nothing for another level.
    [[nodiscard]] const std::optional<QString>& Picture() const { return picture_; }
    [[nodiscard]] const QString& PasswordExpires() const { return expires_; }

private:
    std::shared_ptr<clsServer> Server_;
    QString userID_;
    QString name_, profileUserID_, department_, phone_, comments_;
    QString authority_ = QStringLiteral("User");
    std::optional<QString> picture_;
    QString expires_;
};

} // namespace desk
