#include "desk/users/frmPasswordMaintLogic.h"

#include "desk/common/BareName.h"
#include "desk/server/AdministeredUser.h"
#include "desk/server/UserProfileCalls.h"
#include "desk/server/clsServer.h"
#include "desk/users/UserDialogs.h"

#include <variant>

namespace desk {

namespace {

ui::MessageBoxRequest retry(const QString& title)
{
    return {QStringLiteral("Re-enter New and Confirm Passwords"), ui::vbExclamation, title};
}

struct TargetUser {
    std::int32_t level = 0;
    QString department;
};

// The authority level and department of `userId`'s profile, or the box of a read that failed.
std::variant<TargetUser, ui::MessageBoxRequest> targetOf(const std::shared_ptr<clsServer>& server,
                                                         const QString& userId)
{
    const QString title = QStringLiteral("Get User Profile Failure");
    const auto client = connectionOf(server);
    const ServerValue<UserProfileHandle> read = userProfileOf(*server, userId);
    if (read.failed())
        return failureBox(statusLine(boxStatus(read)), read, client, ui::vbExclamation, title);
    if (!read.value()) return failureBox(statusLine(-1), client, ui::vbExclamation, title);
    const ServerValue<UserStanding> standing = userStandingOf(read.value());
    if (!standing.answered()) return failureBox(statusLine(-1), client, ui::vbExclamation, title);
    bool number = false;
    TargetUser target;
    target.level = standing.value().level.trimmed().toInt(&number);
    target.department = standing.value().department.trimmed();
    if (!number) return failureBox(statusLine(-1), client, ui::vbExclamation, title);
    return target;
}

} // namespace

void frmPasswordMaintLogic::setSelUserID(const QString& id)
{
    SelUserID_ = bareName(id);
}

PasswordOpening frmPasswordMaintLogic::Load()
{
    PasswordOpening out;
    const auto client = connectionOf(Server_);
    if (!client)
        return closingWith<PasswordOpening>(failureBox(QStringLiteral("Server Class is Nothing"),
                                                       CallRoute(), ui::vbCritical,
                                                       QStringLiteral("Fatal Error")));
    const auto rules = readPasswordRules(Server_);
    if (const auto* failed = std::get_if<ui::MessageBoxRequest>(&rules))
        return closingWith<PasswordOpening>(*failed);
    minLength_ = std::get<PasswordRules>(rules).minLength;
    userIdAsPassword_ = std::get<PasswordRules>(rules).userIdAsPassword;
    out.userId = SelUserID_;
    own_ = SelUserID_ == Server_->userID();
    out.ownPassword = own_;
    if (!own_) {
        // Only system and department administrators set another user's password (a caller
        // logged off reads as level 0, which is no administrator).
        const std::int16_t level = Server_->AuthorityLevel();
        if (!IsAdministrator(level))
            return closingWith<PasswordOpening>(
                {QStringLiteral("fatal logic error"), ui::vbOKOnly, QString()});
        // A department administrator sets the passwords of the users of its own department
        // only, never an administrator's; the target is read before anything is asked, so
        // that no password is typed for a change the server would refuse.
        if (level == kDepartmentAdministrator) {
            const auto read = targetOf(Server_, SelUserID_);
            if (const auto* failed = std::get_if<ui::MessageBoxRequest>(&read))
                return closingWith<PasswordOpening>(*failed);
            const TargetUser& target = std::get<TargetUser>(read);
            if (target.level != kUserLevel)
                return closingWith<PasswordOpening>(
                    {QStringLiteral("Only a system administrator can change the password "
                                    "of an administrator."),
                     ui::vbExclamation, QString()});
            const QString own = Server_->Department().trimmed();
            if (own.isEmpty() || target.department != own)
                return closingWith<PasswordOpening>(
                    {QStringLiteral("Only a system administrator can change the password "
                                    "of a user of another department."),
                     ui::vbExclamation, QString()});
        }
    }
    // Any value but 1 keeps the user id out of the passwords, as the text says.
    out.rules = QStringLiteral("Passwords must be ") + QString::number(minLength_) +
                QStringLiteral(" to 8 alphanumeric characters. ") +
                QStringLiteral("New password must be different from current password. ") +
                (userIdAsPassword_ == 1 ? QStringLiteral(" ")
                                        : QStringLiteral("New password must be different from "
                                                         "userid."));
    return out;
}

bool frmPasswordMaintLogic::CanChange(const QString& current, const QString& newPassword,
                                      const QString& confirm) const
{
    return newPassword.size() >= minLength_ && confirm.size() >= minLength_ &&
           (!own_ || !current.isEmpty());
}

PasswordAnswer frmPasswordMaintLogic::OK(QString& current, QString& newPassword, QString& confirm,
                                         bool requireChange)
{
    PasswordAnswer out;
    struct Wiped {
        QString& a;
        QString& b;
        QString& c;
        ~Wiped()
        {
            wipe(a);
            wipe(b);
            wipe(c);
        }
    } wiped{current, newPassword, confirm};
    const auto refused = [&](const QString& title) {
        out.message = retry(title);
        out.emptyNew = true;
        out.focus = PasswordField::New;
        return out;
    };
    if (userIdAsPassword_ != 1 && newPassword == SelUserID_)
        return refused(QStringLiteral("Password Same As Userid"));
    if (newPassword == current)
        return refused(QStringLiteral("New Password Same As Current Password"));
    if (confirm != newPassword) return refused(QStringLiteral("New Password Confirmation Error"));

    const auto client = connectionOf(Server_);
    // Logged off while the dialog was open: nothing can be sent, and the user hears why the
    // password stays as it was. The texts stay typed for a Cancel.
    if (!client) {
        out.message = ui::MessageBoxRequest{
            QStringLiteral("The password was not changed: this server is not logged on. Log "
                           "on to the server and change the password again."),
            ui::vbExclamation, QStringLiteral("Change Password Error")};
        return out;
    }
    // Its connection gone before OK: the change is not sent, and the user hears it never was.
    if (routeLost(client)) {
        out.message = failureBox(QStringLiteral("The password was not changed."), client,
                                 ui::vbExclamation, QStringLiteral("Change Password Error"));
        return out;
    }
    const ServerResult changed =
        storePasswordChange(*Server_, SelUserID_, own_ ? current : QString(), newPassword,
                            own_ || !requireChange ? 0 : 1);
    if (win::FAILED(changed.hr())) {
        // The change was sent and no answer came (the connection dropped, the reply was cut
        // short): the server may have made it before the answer was lost, so the box does not
        // say the old password holds, which could lock the user out without a word.
        out.message =
            failureBox(QStringLiteral("The password may have changed: the server's "
                                      "answer did not come. If a logon with the old "
                                      "password is refused, log on with the new one."),
                       changed, client, ui::vbExclamation, QStringLiteral("Change Password Error"));
        return out;
    }
    if (changed.istat() != 0) {
        // The text names the boxes on screen: another user's change shows no current one.
        out.message =
            failureBox(own_ ? QStringLiteral("Re-enter Current, New and Confirm passwords")
                            : QStringLiteral("The password was not changed. Re-enter New and "
                                             "Confirm passwords"),
                       changed, client, ui::vbExclamation, QStringLiteral("Change Password Error"));
        out.emptyAll = true;
        out.focus = own_ ? PasswordField::Current : PasswordField::New;
        return out;
    }
    out.message = ui::MessageBoxRequest{QStringLiteral("Password change successful"),
                                        ui::vbInformation, QString()};
    out.emptyAll = true;
    out.close = true;
    return out;
}

} // namespace desk
