#include "desk/logon/frmLogonLogic.h"

#include "desk/server/LogonCalls.h"

#include <algorithm>
#include <iterator>

namespace desk {

namespace {

// What a refused logon empties besides showing its box.
enum class Retry {
    UserId,      // the password; focus to the user id
    Credentials, // the password, or the new passwords in the expired-password mode
    NewPassword, // the new passwords; focus to the new password
    Everything,  // every password; focus to the user id
};

struct StatusRow {
    std::int32_t istat;
    const char* text;
    const char* title;
    Retry retry;
};

constexpr const char* kLogonError = "Logon Error";
constexpr const char* kPasswordValidation = "Password Validation Error";
constexpr const char* kUserIdError = "User Id Error";

// Every status but 0 and -6 (the expired password); any other status is unexpected.
constexpr StatusRow kRefusals[] = {
    {-1, "Server is not defined.", kLogonError, Retry::UserId},
    {-2, "Cannot connect to server.", kLogonError, Retry::UserId},
    {-4, "Invalid User ID or Password.", kLogonError, Retry::Credentials},
    {-5, "Please enter a valid New Password", kPasswordValidation, Retry::NewPassword},
    {-7, "Consult your System Administrator for password rules", kPasswordValidation,
     Retry::NewPassword},
    {-8, "Consult your System Administrator for password rules", kPasswordValidation,
     Retry::NewPassword},
    {-13,
     "This user id has been disabled\r\n\r\n Please consult your System Administrator if you  "
     "have questions",
     kUserIdError, Retry::UserId},
    {-14,
     "The range of dates for which this user id is active does not include today.\r\n\r\n "
     "Please consult your System Administrator if you have questions",
     kUserIdError, Retry::UserId},
};

ui::MessageBoxRequest warning(const QString& text, const QString& title)
{
    return {text, ui::vbExclamation, title};
}

} // namespace

std::optional<ui::MessageBoxRequest> frmLogonLogic::Load()
{
    expired_ = false;
    if (ServerName_.isEmpty())
        return ui::MessageBoxRequest{QStringLiteral("Server Name is Nothing"), ui::vbCritical,
                                     QStringLiteral("Fatal Error")};
    return std::nullopt;
}

bool frmLogonLogic::logOnEnabledAfterChange(LogonField changed, const LogonTexts& texts)
{
    switch (changed) {
    case LogonField::UserID: return !texts.password.isEmpty();
    case LogonField::Password: return !texts.userId.isEmpty();
    case LogonField::NewPassword: return !texts.confirmPassword.isEmpty();
    case LogonField::ConfirmPassword: return !texts.newPassword.isEmpty();
    }
    return false;
}

std::optional<LogonAnswer> frmLogonLogic::checkNewPassword(const LogonTexts& texts) const
{
    if (!expired_ || texts.newPassword == texts.confirmPassword) return std::nullopt;
    LogonAnswer answer;
    answer.emptyNewPasswords = true;
    answer.focus = LogonField::NewPassword;
    answer.message = warning(QStringLiteral("Re-enter New and Confirm Passwords"),
                             QStringLiteral("New Password Confirmation Error"));
    return answer;
}

LogonAnswer frmLogonLogic::LogOn(const LogonTexts& texts)
{
    if (auto refused = checkNewPassword(texts)) return *refused;
    std::int32_t istat = 0;
    QString failure;
    const LogonAttempt attempt = logOnThroughNewClient(
        logon_, {ServerName_, texts.userId, texts.password, expired_, texts.newPassword});
    if (!attempt.result) {
        failure = QStringLiteral("Error creating QVBASE object: ") +
                  QString::number(attempt.notMade.number) + QStringLiteral("\r\n") +
                  attempt.notMade.description;
    } else if (win::FAILED(attempt.result->hr())) {
        failure = attempt.result->description();
    } else {
        istat = attempt.result->istat();
    }
    if (!failure.isEmpty()) {
        // The library failed as a call, not with a status: say so and let the user go on
        // or cancel.
        LogonAnswer answer;
        answer.logOnEnabled = !texts.userId.isEmpty() && !texts.password.isEmpty();
        answer.message = warning(failure, QStringLiteral("Error"));
        return answer;
    }
    // A Client that holds no logon is not kept: the logon holds one only when logged on.
    return afterStatus(istat);
}

LogonField frmLogonLogic::retryField() const
{
    return expired_ ? LogonField::NewPassword : LogonField::UserID;
}

LogonAnswer frmLogonLogic::afterStatus(std::int32_t istat)
{
    LogonAnswer answer;
    if (istat == 0) {
        // The passwords are not kept beyond the logon.
        answer.emptyPassword = true;
        answer.emptyNewPasswords = true;
        answer.loggedOn = true;
        return answer;
    }
    if (istat == -6) {
        // The user id and old password stay for the logon with the change.
        expired_ = true;
        answer.focus = LogonField::NewPassword;
        answer.message = warning(QStringLiteral("Please enter a New Password"),
                                 QStringLiteral("Password has expired"));
        return answer;
    }
    const auto row = std::find_if(std::begin(kRefusals), std::end(kRefusals),
                                  [istat](const StatusRow& r) { return r.istat == istat; });
    // Statuses without a message of their own still say what happened.
    const Retry retry = row != std::end(kRefusals) ? row->retry : Retry::Everything;
    if (row != std::end(kRefusals))
        answer.message = warning(QString::fromLatin1(row->text), QString::fromLatin1(row->title));
    else if (expired_)
        // The connection may have failed after the server took the change and before its
        // answer came: the box must not say the change failed.
        answer.message =
            warning(QStringLiteral("The connection to the server failed during the password "
                                   "change, rc = ") +
                        QString::number(istat) +
                        QStringLiteral(".\r\n\r\nThe password may have changed: if Log On "
                                       "is refused, log on again with the new password."),
                    QStringLiteral("Error"));
    else
        answer.message = warning(QStringLiteral("Unexpected error, rc = ") + QString::number(istat),
                                 QStringLiteral("Error"));
    answer.focus = retryField();
    switch (retry) {
    case Retry::UserId: answer.emptyPassword = true; break;
    case Retry::Credentials: answer.emptyNewPasswords = expired_; break;
    case Retry::NewPassword: answer.emptyNewPasswords = true; break;
    case Retry::Everything:
        answer.emptyPassword = true;
        answer.emptyNewPasswords = true;
        break;
    }
    // In the expired-password mode the old password cannot be typed again (its box is
    // disabled): emptying it would make every later Log On fail. It stays for the retry.
    if (expired_)
        answer.emptyPassword = false;
    else if (retry == Retry::Credentials)
        answer.emptyPassword = true;
    return answer;
}

bool frmLogonLogic::copiesUserId(QPoint press, const QRect& passwordField, bool passwordEnabled)
{
    return passwordEnabled && press.x() > passwordField.x() + passwordField.width() &&
           press.y() > passwordField.y() + passwordField.height();
}

} // namespace desk
