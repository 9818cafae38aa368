#pragma once
// The report profiles of a report group (existing-group mode, `Group` set) or a new report
// group with its first profiles (new-group mode), in an assignment list pair. Its layout is
// frmGroupProfileMaint.ui; what it decides is frmGroupProfileMaintLogic. The caller sets
// Server and Group, runs Load (false: the dialog closed at once), shows it and reads OKay.
#include "desk/users/frmGroupProfileMaintLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Ui {
class frmGroupProfileMaint;
}

namespace desk {

class AssignmentListPair;

class frmGroupProfileMaint : public QDialog {
public:
    explicit frmGroupProfileMaint(QWidget* owner = nullptr);
    ~frmGroupProfileMaint() override;

    frmGroupProfileMaintLogic& logic() { return logic_; }
    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    void setGroup(const QString& group) { logic_.setGroup(group); }
    [[nodiscard]] bool OKay() const { return logic_.OKay(); }

    [[nodiscard]] bool Load();
    void btnOK_Click();
    void btnAdd_Click();

    AssignmentListPair& pair() const { return *pair_; }
    QLabel& lblGroupName() const;
    QLineEdit& edtGroupName() const;
    QListWidget& AssignedProfileList() const;
    QListWidget& AvailableProfileList() const;
    QPushButton& btnAssign() const;
    QPushButton& btnRemove() const;
    QPushButton& btnOK() const;
    QPushButton& btnAdd() const;

private:
    void edtGroupName_Change();
    // OK and Add are offered while a profile is assigned (and, for Add, a name typed).
    void enableSave();

    std::unique_ptr<Ui::frmGroupProfileMaint> ui_;
    frmGroupProfileMaintLogic logic_;
    AssignmentListPair* pair_ = nullptr;
};

} // namespace desk
