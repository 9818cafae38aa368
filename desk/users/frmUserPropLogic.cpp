#include "desk/users/frmUserPropLogic.h"

#include "desk/common/BareName.h"
#include "desk/server/FailureBox.h"
#include "desk/server/UserConnection.h"
#include "desk/server/UserProfileCalls.h"

namespace desk {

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
    const auto client = connectionOf(Server_);
    if (!client) {
        answer.box = failureBox(QStringLiteral("Server Class is Nothing"), CallRoute(),
                                ui::vbOKOnly | ui::vbCritical, QStringLiteral("Fatal Error"));
        return answer;
    }
    const ServerValue<UserProfileHandle> read = userProfileOf(*Server_, userID_);
    if (read.outcome() == ServerOutcome::NotReceived) {
        answer.box = failureBox(kUnread, read, client, ui::vbOKOnly | ui::vbCritical);
        return answer;
    }
    // "Not there, or refused" alike: this dialog only shows the profile, so it says it could not
    // be read and names nothing as deleted.
    if (!read.value()) {
        answer.box = failureBox(kUnread, client, ui::vbOKOnly | ui::vbCritical);
        return answer;
    }
    // The labels show the profile whole or not at all: a property that could not be read is
    // reported, never shown as blank or as "False".
    ServerValue<UserProperties> shown = userPropertiesOf(read.value());
    if (!shown.answered()) {
        answer.box = failureBox(kUnread, client, ui::vbOKOnly | ui::vbCritical);
        return answer;
    }
    UserProperties properties = shown.take();
    name_ = std::move(properties.name);
    profileUserID_ = std::move(properties.userId);
    department_ = std::move(properties.department);
    phone_ = std::move(properties.phone);
    comments_ = std::move(properties.comments);
    bool number = false;
    switch (properties.level.trimmed().toInt(&number)) {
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
    expires_ = properties.passwordExpires != 0 ? QStringLiteral("True") : QStringLiteral("False");
    answer.closes = false;
    return answer;
}

} // namespace desk
