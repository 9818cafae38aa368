#pragma once
// The report group membership dialogs, one design over one layout
// (frmReportGroupMembership.ui): the report groups of a user, the users of a report group
// and the report groups of a report profile, each an assignment list pair whose moves go
// to the owner's object at once and whose OK saves it. What they decide is
// ReportGroupMembershipLogic. The caller sets Server and the owner, runs Load (false: the
// dialog closed at once), shows it and may read OKay after it closes.
#include "desk/users/ReportGroupMembershipLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace Ui {
class frmReportGroupMembership;
}

namespace desk {

class AssignmentListPair;

class frmReportGroupMembership : public QDialog {
public:
    frmReportGroupMembership(MembershipKind kind, QWidget* owner);
    ~frmReportGroupMembership() override;

    ReportGroupMembershipLogic& logic() { return logic_; }
    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    [[nodiscard]] bool OKay() const { return logic_.OKay(); }

    [[nodiscard]] bool Load();
    void btnOK_Click();

    AssignmentListPair& pair() const { return *pair_; }
    QLabel& lblOwner() const;
    QListWidget& AssignedList() const;
    QListWidget& AvailableList() const;
    QPushButton& btnAssign() const;
    QPushButton& btnRemove() const;
    QPushButton& btnOK() const;

private:
    std::unique_ptr<Ui::frmReportGroupMembership> ui_;
    ReportGroupMembershipLogic logic_;
    AssignmentListPair* pair_ = nullptr;
};

// The report groups of the user `SelUserID`.
class frmUserGroupMaint : public frmReportGroupMembership {
public:
    explicit frmUserGroupMaint(QWidget* owner = nullptr)
        : frmReportGroupMembership(MembershipKind::UserGroups, owner)
    {
    }
    void setSelUserID(const QString& id) { logic().setOwner(id); }
};

// The users of the report group `SelGroup`, the logged-on user left out.
class frmGroupUserMaint : public frmReportGroupMembership {
public:
    explicit frmGroupUserMaint(QWidget* owner = nullptr)
        : frmReportGroupMembership(MembershipKind::GroupUsers, owner)
    {
    }
    void setSelGroup(const QString& group) { logic().setOwner(group); }
};

// The report groups of the report profile `RptProfile`.
class frmProfileGroupMaint : public frmReportGroupMembership {
public:
    explicit frmProfileGroupMaint(QWidget* owner = nullptr)
        : frmReportGroupMembership(MembershipKind::ProfileGroups, owner)
    {
    }
    void setRptProfile(const QString& profile) { logic().setOwner(profile); }
};

} // namespace desk
