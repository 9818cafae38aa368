#pragma once
// The New Security Index dialog (frmSecurityIndexNew.ui): the report profile and the
// security index definition of a security index to add for one owner. What it decides is
// frmSecurityIndexNewLogic. The caller sets Server, the owner and the list of the owner's
// indexes on the logic, runs Load (false: the dialog closed at once), shows it and reads
// Ok and the choice. Esc presses Help.
#include "desk/access/frmSecurityIndexNewLogic.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QPushButton;

namespace Ui {
class frmSecurityIndexNew;
}

namespace desk {

class frmSecurityIndexNew : public QDialog {
public:
    explicit frmSecurityIndexNew(QWidget* owner = nullptr);
    ~frmSecurityIndexNew() override;

    frmSecurityIndexNewLogic& logic() { return logic_; }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }

    [[nodiscard]] bool Load();
    void btnOK_Click();

    QComboBox& cbReport() const;
    QComboBox& cbIndex() const;

private:
    void cbReport_Click();

    std::unique_ptr<Ui::frmSecurityIndexNew> ui_;
    frmSecurityIndexNewLogic logic_;
};

} // namespace desk
