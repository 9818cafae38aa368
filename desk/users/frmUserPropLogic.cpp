#include "desk/users/frmUserPropLogic.h"
#include "desk/common/AutomationText.h"
#include "desk/common/LogonLapse.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/clsServer.h"
#include "platform/com/ErrorInfo.h"

namespace desk {

using qvlink::IUserProfile;

namespace {

QString textOfMember(IUserProfile& profile, win::HRESULT (IUserProfile::*get)(com::BSTR*))
{
    com::Bstr text;
    return win::SUCCEEDED((profile.*get)(text.out())) ? fromBstr(text) : QString();
}

ui::MessageBoxRequest critical(const QString& text, const QString& title = {})
{
    return ui::MessageBoxRequest{text, ui::vbOKOnly | ui::vbCritical, title};
}

} // namespace

void frmUserPropLogic::setUserID(const QString& id)
{
    userID_ = id;
    while (userID_.endsWith(QLatin1Char(' ')))
        userID_.chop(1);
}

frmUserPropLogic::LoadAnswer frmUserPropLogic::Load()
{
    LoadAnswer answer;
    answer.closes = true;
    qvlink::IClient* client = Server_ ? Server_->ServerConnection() : nullptr;
    if (!client) {
        answer.box =
            critical(QStringLiteral("Server Class is Nothing"), QStringLiteral("Fatal Error"));
        return answer;
    }
    com::Variant item;
    std::int32_t istat = -1;
    const win::HRESULT hr = client->GetUserProfile(toBstr(userID_).get(), &item, &istat);
    if (win::FAILED(hr)) {
        answer.box = critical(QString::number(hr) + QLatin1Char(' ') + lastErrorDescription());
        return answer;
    }
    const auto profile = objectOf<IUserProfile>(item);
    if (istat < 0 || !profile) {
        answer.box =
            critical(withLogonLapse(client, QStringLiteral("Unable to get user profile.")));
        return answer;
    }
    name_ = textOfMember(*profile, &IUserProfile::get_Name);
    profileUserID_ = textOfMember(*profile, &IUserProfile::get_UserID);
    department_ = textOfMember(*profile, &IUserProfile::get_Department);
    phone_ = textOfMember(*profile, &IUserProfile::get_Phone);
    comments_ = textOfMember(*profile, &IUserProfile::get_Comments);
    bool number = false;
    switch (textOfMember(*profile, &IUserProfile::get_AuthorityLevel).trimmed().toInt(&number)) {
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
    std::int32_t expires = 0;
    (void)profile->get_PasswordExpires(&expires);
    expires_ = expires != 0 ? QStringLiteral("True") : QStringLiteral("False");
    answer.closes = false;
    return answer;
}

} // namespace desk
