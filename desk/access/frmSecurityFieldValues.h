#pragma once
// The security field values dialog (frmSecurityFieldValues.ui): the values one owner holds,
// in the server's order, added, changed and removed through the value editor and sent at
// OK. What it decides is frmSecurityFieldValuesLogic. The caller sets Server and userID or
// SecurityGroupName, runs Load (false: the dialog closed at once), shows it and reads Ok.
#include "desk/access/frmSecurityFieldValuesLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace Ui {
class frmSecurityFieldValues;
}

namespace desk {

class frmSecurityFieldValues : public QDialog {
public:
    explicit frmSecurityFieldValues(QWidget* owner = nullptr);
    ~frmSecurityFieldValues() override;

    frmSecurityFieldValuesLogic& logic() { return logic_; }
    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    void setUserID(const QString& id) { logic_.setUserID(id); }
    void setSecurityGroupName(const QString& group) { logic_.setSecurityGroupName(group); }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }

    [[nodiscard]] bool Load();
    void btnAdd_Click();
    void btnChange_Click();
    void btnRemove_Click();
    void btnOK_Click();

    QLabel& lblFieldOwnerLabel() const;
    QTreeWidget& lvSecurityFields() const;
    QPushButton& btnChange() const;
    QPushButton& btnRemove() const;

private:
    void showRows();
    void UpdateValueButtons();

    std::unique_ptr<Ui::frmSecurityFieldValues> ui_;
    frmSecurityFieldValuesLogic logic_;
};

} // namespace desk
