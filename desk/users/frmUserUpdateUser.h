#pragma once
// The user profile update dialog: one existing profile, what the caller may change of it,
// and Update. Its layout is frmUserProfile.ui (UserProfileForm), with the user id shown and
// no password; what it decides is frmUserUpdateUserLogic. The caller sets Server and userID,
// runs Load (false: the dialog closed at once) and shows it.
#include "desk/users/frmUserUpdateUserLogic.h"

#include <QDialog>

namespace desk {

class UserProfileForm;

class frmUserUpdateUser : public QDialog {
public:
    explicit frmUserUpdateUser(QWidget* owner = nullptr);
    ~frmUserUpdateUser() override;

    frmUserUpdateUserLogic& logic() { return logic_; }
    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    void setUserID(const QString& id) { logic_.setUserID(id); }

    [[nodiscard]] bool Load();
    void btnUpdate_Click();

    UserProfileForm& form() const { return *form_; }

private:
    void CanUpdate();
    void Edited();
    void ApplyUserEnabled();
    void radNoUserTimeLimit_Click();

    frmUserUpdateUserLogic logic_;
    UserProfileForm* form_;
    bool loading_ = false;
    bool gone_ = false; // the user was deleted elsewhere: Update is never offered again
};

} // namespace desk
