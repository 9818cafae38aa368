#pragma once
// The new-user dialog: users added one after another while it stays open. Its layout is
// frmUserProfile.ui (UserProfileForm), with the user id and the two password boxes, Reset
// and Add; what it decides is frmUserNewUserLogic. The caller sets Server, runs Load (false:
// the dialog closed at once) and shows it.
#include "desk/users/frmUserNewUserLogic.h"

#include <QDialog>

namespace desk {

class UserProfileForm;

class frmUserNewUser : public QDialog {
public:
    explicit frmUserNewUser(QWidget* owner = nullptr);
    ~frmUserNewUser() override;

    frmUserNewUserLogic& logic() { return logic_; }
    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }

    [[nodiscard]] bool Load();
    void btnAdd_Click();
    void btnReset_Click();

    UserProfileForm& form() const { return *form_; }

private:
    void ClearForm();
    void CanAdd();
    void chkEnableDisable_Click();

    frmUserNewUserLogic logic_;
    UserProfileForm* form_;
};

} // namespace desk
