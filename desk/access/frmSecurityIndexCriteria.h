#pragma once
// The Security Index Criteria dialog (frmSecurityIndexCriteria.ui): the shared criteria grid
// over the fields of one security index, its values the owner's security field names. The
// grid's editors and its view come from CriteriaGridHost; what it holds and stores is
// frmSecurityIndexCriteriaLogic.
// The caller sets the logic's properties, runs Load (false: closed while loading), shows it
// and on Ok takes the logic's SecurityIndex. Esc presses Help; Cancel and the close box give
// the index back the criteria it had at opening.
#include "desk/access/frmSecurityIndexCriteriaLogic.h"
#include "desk/criteria/CriteriaGridHost.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace Ui {
class frmSecurityIndexCriteria;
}

namespace desk {

class frmSecurityIndexCriteria : public QDialog {
public:
    explicit frmSecurityIndexCriteria(QWidget* owner = nullptr);
    ~frmSecurityIndexCriteria() override;

    frmSecurityIndexCriteriaLogic& logic() { return logic_; }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }
    [[nodiscard]] bool Load();

    void btnOK_Click();
    void btnClear_Click();
    void btnRemoveRow_Click();
    void btnSecurityFields_Click();
    void reject() override;

    QTableWidget& grdCriteria() const;
    QComboBox& cbFields() const { return grid_->cbFields(); }
    QComboBox& cbCompOp() const { return grid_->cbCompOp(); }
    QComboBox& cbBoolOp() const { return grid_->cbBoolOp(); }
    QComboBox& cbSecurityFields() const { return grid_->valueList(); }
    QPushButton& btnRemoveRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void refresh();
    // Shows the box of a store the index refused.
    void showFailure(const std::optional<ui::MessageBoxRequest>& failure);

    std::unique_ptr<Ui::frmSecurityIndexCriteria> ui_;
    frmSecurityIndexCriteriaLogic logic_;
    std::unique_ptr<CriteriaGridHost> grid_;
};

} // namespace desk
