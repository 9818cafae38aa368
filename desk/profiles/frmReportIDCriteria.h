#pragma once
// Report Identification Criteria: the shared criteria grid over a profile's identification
// fields. Its layout is frmReportIDCriteria.ui, the grid's editors and its view come from
// CriteriaGridHost, and what it holds and builds is frmReportIDCriteriaLogic. The caller sets the
// list, the profile and the criteria on the logic, runs Load (false: closed while loading), shows
// it, and on Ok takes the logic's CriteriaCollection.
#include "desk/criteria/CriteriaGridHost.h"
#include "desk/profiles/frmReportIDCriteriaLogic.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Ui {
class frmReportIDCriteria;
}

namespace desk {

class frmReportIDCriteria : public QDialog {
public:
    explicit frmReportIDCriteria(QWidget* owner = nullptr);
    ~frmReportIDCriteria() override;

    frmReportIDCriteriaLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();

    QTableWidget& grdCriteria() const;
    QComboBox& cbFields() const { return grid_->cbFields(); }
    QComboBox& cbCompOp() const { return grid_->cbCompOp(); }
    QComboBox& cbBoolOp() const { return grid_->cbBoolOp(); }
    QLineEdit& edtValue() const { return grid_->valueBox(); }
    QPushButton& btnOK() const;
    QPushButton& btnRemoveRow() const;
    QPushButton& btnDelete() const;
    QPushButton& btnCancel() const;

private:
    void layOut();
    void refresh();
    void btnOK_Click();

    std::unique_ptr<Ui::frmReportIDCriteria> ui_;
    frmReportIDCriteriaLogic logic_;
    std::unique_ptr<CriteriaGridHost> grid_;
};

} // namespace desk
