#pragma once
// The new access group dialogs, twins over one layout (frmNewAccessGroup.ui): a name (capitals
// and digits, at most 8) and a description (at most 30). What they decide is
// frmNewAccessGroupLogic. The caller sets Server, shows the dialog and reads Ok and
// GroupName; Esc presses Help, which leaves the dialog open.
#include "desk/access/frmNewAccessGroupLogic.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmNewAccessGroup;
}

namespace desk {

class frmNewAccessGroup : public QDialog {
public:
    frmNewAccessGroup(AccessGroupKind kind, QWidget* owner);
    ~frmNewAccessGroup() override;

    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }
    [[nodiscard]] QString GroupName() const;

    void btnOK_Click();
    void btnHelp_Click();

    QLineEdit& edtGroupName() const;
    QLineEdit& edtDescription() const;
    QPushButton& btnOK() const;

private:
    std::unique_ptr<Ui::frmNewAccessGroup> ui_;
    frmNewAccessGroupLogic logic_;
};

class frmSecurityGroupNew : public frmNewAccessGroup {
public:
    explicit frmSecurityGroupNew(QWidget* owner = nullptr)
        : frmNewAccessGroup(AccessGroupKind::Page, owner)
    {
    }
};

class frmSupervisorGroupNew : public frmNewAccessGroup {
public:
    explicit frmSupervisorGroupNew(QWidget* owner = nullptr)
        : frmNewAccessGroup(AccessGroupKind::User, owner)
    {
    }
};

} // namespace desk
