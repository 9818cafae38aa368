#pragma once
// Server properties: one server's registration (address and ports) and the state of the
// user's logon on it, read-only. Its layout is frmServerProp.ui; what it shows comes from
// frmServerPropLogic.
#include "desk/logon/frmServerPropLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class frmServerProp;
}

namespace desk {

class clsServer;

class frmServerProp : public QDialog {
public:
    explicit frmServerProp(QWidget* owner = nullptr);
    ~frmServerProp() override;

    // Fills the dialog; false when it closed itself (no Client could be created).
    bool setServer(const std::shared_ptr<clsServer>& server);

    QLabel& label(const char* name) const;
    QPushButton& btnOK() const;

private:
    std::unique_ptr<Ui::frmServerProp> ui_;
    frmServerPropLogic logic_;
};

} // namespace desk
