#pragma once
// The inherited access dialog (frmSupervisingUserMaint.ui): the users and page access groups
// whose access one supervisor inherits, in an assignment list pair whose moves are sent at
// OK. What it decides is frmSupervisingUserMaintLogic. The caller sets Server and
// Supervisor, runs Load (false: the dialog closed at once) and shows it; nothing is read.
#include "desk/access/frmSupervisingUserMaintLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;

namespace Ui {
class frmSupervisingUserMaint;
}

namespace desk {

class AssignmentListPair;

class frmSupervisingUserMaint : public QDialog {
public:
    explicit frmSupervisingUserMaint(QWidget* owner = nullptr);
    ~frmSupervisingUserMaint() override;

    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    void setSupervisor(const QString& supervisor);
    frmSupervisingUserMaintLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void btnOK_Click();

    AssignmentListPair& pair() const { return *pair_; }
    QLabel& lblSupervisor() const;
    QListWidget& lbAssignedUsers() const;
    QListWidget& lbAvailableUsers() const;

private:
    std::unique_ptr<Ui::frmSupervisingUserMaint> ui_;
    frmSupervisingUserMaintLogic logic_;
    AssignmentListPair* pair_ = nullptr;
};

} // namespace desk
