#pragma once
// The Security Indexes dialog (frmSecurityIndexMaint.ui): the security indexes of a user or
// a page access group, added (New Security Index, then their criteria), edited (their
// criteria) and deleted freely, and sent at OK. What it decides is
// frmSecurityIndexMaintLogic. The caller sets Server and the owner, runs Load (false: the
// dialog closed at once) and shows it.
#include "desk/access/frmSecurityIndexMaintLogic.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTreeWidget;

namespace Ui {
class frmSecurityIndexMaint;
}

namespace desk {

class frmSecurityIndexMaint : public QDialog {
public:
    explicit frmSecurityIndexMaint(QWidget* owner = nullptr);
    ~frmSecurityIndexMaint() override;

    frmSecurityIndexMaintLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void btnNew_Click();
    void btnEdit_Click();
    void btnDelete_Click();
    void btnOk_Click();

    QTreeWidget& lvSecurityIndexes() const;
    QPushButton& btnEdit() const;
    QPushButton& btnDelete() const;

private:
    // Runs the criteria dialog on the index; true when it ended with OK.
    [[nodiscard]] bool EditSecurityIndex(const QString& report, std::int32_t number);
    void showRows();
    void UpdateEditButtons();

    std::unique_ptr<Ui::frmSecurityIndexMaint> ui_;
    frmSecurityIndexMaintLogic logic_;
};

} // namespace desk
