#pragma once
// The read-only properties of an access group, the twins frmSecurityGroupProp (a page
// access group) and frmSupervisorGroupProp (a user access group): name, description and
// server. Its layout is frmAccessGroupProp.ui; what it shows comes from
// frmAccessGroupPropLogic. The caller sets the server and the group name on the logic,
// runs Load (false: it closed during loading) and shows it.
#include "desk/access/frmAccessGroupPropLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class frmAccessGroupProp;
}

namespace desk {

class frmAccessGroupProp : public QDialog {
public:
    ~frmAccessGroupProp() override;

    frmAccessGroupPropLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();

    QLabel& lblGroupName() const;
    QLabel& lblDescription() const;
    QLabel& lblServerName() const;
    QPushButton& btnOK() const;

protected:
    frmAccessGroupProp(const AccessGroupPropKind& kind, const char* picture, QWidget* owner);

private:
    std::unique_ptr<Ui::frmAccessGroupProp> ui_;
    frmAccessGroupPropLogic logic_;
};

class frmSecurityGroupProp : public frmAccessGroupProp {
public:
    explicit frmSecurityGroupProp(QWidget* owner = nullptr);
};

class frmSupervisorGroupProp : public frmAccessGroupProp {
public:
    explicit frmSupervisorGroupProp(QWidget* owner = nullptr);
};

} // namespace desk
