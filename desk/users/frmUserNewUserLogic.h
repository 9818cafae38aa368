#pragma once
// What the new-user dialog decides apart from its widgets: what the caller may choose (a
// system administrator every level and department, anyone else a user of their own
// department), the cleared form for the next user, when Add is offered, and Add itself,
// which sends each user on a profile object of its own. Tests drive it directly.
#include "desk/server/Handles.h"
#include "desk/users/UserProfileRules.h"

#include <memory>

namespace desk {

class clsServer;

struct NewUserOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    QStringList departments; // loaded for a system administrator, else empty
    QString department;      // the department box's text
    UserProfileRights rights;
};

// What clearing the form answers: the logon-defaults box, and whether "Password Never
// Expires" is offered (nothing: as it was).
struct NewUserClearing {
    std::optional<ui::MessageBoxRequest> message;
    std::optional<bool> neverExpiresOffered;
};

class frmUserNewUserLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    // The day the period checks take as today (the clock's unless set).
    void setToday(const QDate& today) { today_ = today; }

    [[nodiscard]] NewUserOpening Load();
    // Empties the form for the next user: the department and "Password Never Expires" stay.
    [[nodiscard]] NewUserClearing ClearForm(UserProfileFields& fields) const;
    [[nodiscard]] bool CanAdd(UserProfileFields& fields) const;
    // Sends the user; after success the form is cleared (through ClearForm) and the new
    // department goes into `departments` when the list is loaded.
    [[nodiscard]] UserAnswer AddUser(UserProfileFields& fields);

private:
    [[nodiscard]] QDate today() const { return today_.isValid() ? today_ : QDate::currentDate(); }
    // A profile object no add has used yet.
    [[nodiscard]] UserProfileHandle freshProfile();

    std::shared_ptr<clsServer> Server_;
    QDate today_;
    std::int16_t level_ = 0;
    QString department_;
    UserProfileHandle unused_;
};

} // namespace desk
