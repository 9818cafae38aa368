#pragma once
// The read-only properties of one user: name, id, department, phone, comments, authority
// level with its picture, and whether the password expires. Its layout is frmUserProp.ui;
// what it shows comes from frmUserPropLogic. The caller sets the server and the user id on
// the logic, runs Load (false: it closed during loading) and shows it.
#include "desk/users/frmUserPropLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class frmUserProp;
}

namespace desk {

class frmUserProp : public QDialog {
public:
    explicit frmUserProp(QWidget* owner = nullptr);
    ~frmUserProp() override;

    frmUserPropLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();

    // The labels and pictures by their control names.
    QLabel& label(const char* name) const;
    QPushButton& btnOK() const;

private:
    std::unique_ptr<Ui::frmUserProp> ui_;
    frmUserPropLogic logic_;
};

} // namespace desk
