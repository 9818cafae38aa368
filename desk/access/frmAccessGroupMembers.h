#pragma once
// The access group member dialogs, twins over one layout (frmAccessGroupMembers.ui): the
// description and the members of one page or user access group in an assignment list pair.
// What they decide is AccessGroupMembersLogic. The caller sets Server and GroupName, runs
// Load (false: the dialog closed at once), shows it and reads Ok.
#include "desk/access/AccessGroupMembersLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Ui {
class frmAccessGroupMembers;
}

namespace desk {

class AssignmentListPair;

class frmAccessGroupMembers : public QDialog {
public:
    frmAccessGroupMembers(AccessGroupKind kind, QWidget* owner);
    ~frmAccessGroupMembers() override;

    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    void setGroupName(const QString& name) { logic_.setGroupName(name); }
    [[nodiscard]] const QString& GroupName() const { return logic_.GroupName(); }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }

    [[nodiscard]] bool Load();
    void btnOK_Click();
    void btnHelp_Click();

    AssignmentListPair& pair() const { return *pair_; }
    QLabel& lblGroupName() const;
    QLineEdit& edtDescription() const;
    QListWidget& lbAssignedUsers() const;
    QListWidget& lbAvailableUsers() const;

private:
    std::unique_ptr<Ui::frmAccessGroupMembers> ui_;
    AccessGroupMembersLogic logic_;
    AssignmentListPair* pair_ = nullptr;
};

class frmSecurityGroupUserMaint : public frmAccessGroupMembers {
public:
    explicit frmSecurityGroupUserMaint(QWidget* owner = nullptr)
        : frmAccessGroupMembers(AccessGroupKind::Page, owner)
    {
    }
};

class frmSupervisorGroupUserMaint : public frmAccessGroupMembers {
public:
    explicit frmSupervisorGroupUserMaint(QWidget* owner = nullptr)
        : frmAccessGroupMembers(AccessGroupKind::User, owner)
    {
    }
};

} // namespace desk
