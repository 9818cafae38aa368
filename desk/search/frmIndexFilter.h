#pragma once
// The Index Filters dialog: the version's indexes, the named filters of the chosen one and
// the criteria grid of the filter shown. Its layout is frmIndexFilter.ui, the grid's four
// editors and its view come from CriteriaGridHost; what it holds and decides is
// frmIndexFilterLogic. The caller sets the inputs on the logic, runs Load (false: the
// dialog closed at once), shows it and reads the logic: OK and a Browse pick accept it.
#include "desk/criteria/CriteriaGridHost.h"
#include "desk/search/frmIndexFilterLogic.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Ui {
class frmIndexFilter;
}

namespace desk {

class frmIndexFilter : public QDialog {
public:
    explicit frmIndexFilter(QWidget* owner = nullptr);
    ~frmIndexFilter() override;

    frmIndexFilterLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    // Shows what the logic holds: both lists, the grid and Remove Row's state.
    void refresh();
    void btnOK_Click();
    void btnBrowse_Click();
    void btnDelete_Click();
    void btnHelp_Click();
    void reject() override;

    QComboBox& cbIndex() const;
    QComboBox& cbIndexFilter() const;
    QTableWidget& grdCriteria() const;
    QComboBox& cbFields() const { return grid_->cbFields(); }
    QComboBox& cbCompOp() const { return grid_->cbCompOp(); }
    QComboBox& cbBoolOp() const { return grid_->cbBoolOp(); }
    QLineEdit& edtSearchValue() const { return grid_->valueBox(); }
    QPushButton& button(const char* name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::frmIndexFilter> ui_;
    frmIndexFilterLogic logic_;
    std::unique_ptr<CriteriaGridHost> grid_;
    bool syncing_ = false;
};

} // namespace desk
