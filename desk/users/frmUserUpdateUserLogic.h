#pragma once
// What the user profile update dialog decides apart from its widgets: the profile shown,
// what the caller may change (the rights by caller level and whether the profile is the
// caller's own), when Update is offered, and Update itself. Tests drive it directly.
#include "desk/server/Handles.h"
#include "desk/users/UserProfileRules.h"

#include <memory>

namespace desk {

class clsServer;

struct UpdateUserOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    UserProfileFields fields;
    UserProfileRights rights;
    QStringList departments; // loaded when the department can be changed
};

class frmUserUpdateUserLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    // Used unchanged.
    void setUserID(const QString& id) { userID_ = id; }
    void setToday(const QDate& today) { today_ = today; }

    [[nodiscard]] UpdateUserOpening Load();
    [[nodiscard]] bool CanUpdate(UserProfileFields& fields) const;
    // Sends the profile; `done` closes the dialog. The profile is read again first: only
    // the values changed in this dialog are stored over what the server holds now, and
    // `ask` decides values another user changed too.
    [[nodiscard]] UserAnswer UpdateUser(UserProfileFields& fields, const Ask& ask);

private:
    [[nodiscard]] QDate today() const { return today_.isValid() ? today_ : QDate::currentDate(); }

    std::shared_ptr<clsServer> Server_;
    QString userID_;
    QDate today_;
    UserProfileHandle profile_;
    // The profile as it was read at load, and the fields as the dialog then showed them.
    StoredValues loaded_;
    UserProfileFields shown_;
    std::int32_t minLength_ = 0;
};

} // namespace desk
