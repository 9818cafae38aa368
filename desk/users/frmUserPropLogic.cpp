#include "desk/users/frmUserPropLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/BareName.h"
#include "desk/common/FailureBox.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"

namespace desk {

using qvlink::IUserProfile;

namespace {

const QString kUnread = QStringLiteral("Unable to get user profile.");

} // namespace

void frmUserPropLogic::setUserID(const QString& id)
{
    userID_ = bareName(id);
}

frmUserPropLogic::LoadAnswer frmUserPropLogic::Load()
{
    LoadAnswer answer;
    answer.closes = true;
    qvlink::IClient* client = Server_ ? Server_->ServerConnection() : nullptr;
    if (!client) {
        answer.box = failureBox(QStringLiteral("Server Class is Nothing"), CallRoute(),
                                ui::vbOKOnly | ui::vbCritical, QStringLiteral("Fatal Error"));
        return answer;
    }
    com::Variant item;
    const ServerResult read =
        serverCall(client, &qvlink::IClient::GetUserProfile, toBstr(userID_).get(), &item);
    if (read.outcome() == ServerOutcome::NotReceived) {
        answer.box = failureBox(kUnread, read, client, ui::vbOKOnly | ui::vbCritical);
        return answer;
    }
    // "Not there, or refused" alike: this dialog only shows the profile, so it says it could not
    // be read and names nothing as deleted.
    const auto profile = answeredObject<IUserProfile>(read, item);
    if (!profile) {
        answer.box = failureBox(kUnread, client, ui::vbOKOnly | ui::vbCritical);
        return answer;
    }
    // The labels show the profile whole or not at all: a property that could not be read is
    // told, never shown as blank or as "False".
    auto name = serverRead(profile, &IUserProfile::get_Name);
    auto userId = serverRead(profile, &IUserProfile::get_UserID);
    auto department = serverRead(profile, &IUserProfile::get_Department);
    auto phone = serverRead(profile, &IUserProfile::get_Phone);
    auto comments = serverRead(profile, &IUserProfile::get_Comments);
    const auto level = serverRead(profile, &IUserProfile::get_AuthorityLevel);
    const auto expires = serverRead(profile, &IUserProfile::get_PasswordExpires);
    if (!allAnswered({&name, &userId, &department, &phone, &comments, &level, &expires})) {
        answer.box = failureBox(kUnread, client, ui::vbOKOnly | ui::vbCritical);
        return answer;
    }
    name_ = name.take();
    profileUserID_ = userId.take();
    department_ = department.take();
    phone_ = phone.take();
    comments_ = comments.take();
    bool number = false;
    switch (level.value().trimmed().toInt(&number)) {
    case 1:
        authority_ = QStringLiteral("Super Administrator");
        picture_ = QStringLiteral("Admin");
        break;
    case 2:
        authority_ = QStringLiteral("Departmental Administrator");
        picture_ = QStringLiteral("Dadmin");
        break;
    case 3: picture_ = QStringLiteral("User"); break;
    default: break;
    }
    expires_ = expires.value() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    answer.closes = false;
    return answer;
}

} // namespace desk
