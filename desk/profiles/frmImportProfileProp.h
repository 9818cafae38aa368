#pragma once
// Import Profile Properties: one import profile shown, read-only. Its layout is
// frmImportProfileProp.ui, its texts frmImportProfilePropLogic.
#include "desk/profiles/frmImportProfilePropLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class frmImportProfileProp;
}

namespace desk {

class frmImportProfileProp : public QDialog {
public:
    explicit frmImportProfileProp(QWidget* owner = nullptr);
    ~frmImportProfileProp() override;

    bool Load();

    QLabel& label(const char* name) const;
    QPushButton& btnOK() const;
    frmImportProfilePropLogic& logic() { return logic_; }

private:
    std::unique_ptr<Ui::frmImportProfileProp> ui_;
    frmImportProfilePropLogic logic_;
};

} // namespace desk
