#pragma once
// The "Assign Index" dialog: the number of report versions an assigned index keeps in
// the master index. Its layout is frmVersionsToKeep.ui, its check frmVersionsToKeepLogic;
// the caller reads VersionsToKeep (-1 after Cancel).
#include "desk/indexdefs/frmVersionsToKeepLogic.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmVersionsToKeep;
}

namespace desk {

class frmVersionsToKeep : public QDialog {
public:
    explicit frmVersionsToKeep(QWidget* owner = nullptr);
    ~frmVersionsToKeep() override;

    [[nodiscard]] std::int32_t VersionsToKeep() const { return logic_.VersionsToKeep(); }
    void btnOK_Click();

    QLineEdit& edtVersionsToKeep() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;

protected:
    // Esc does not press Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::frmVersionsToKeep> ui_;
    frmVersionsToKeepLogic logic_;
};

} // namespace desk
