#pragma once
// The Master Index Search dialog: the filters of one master index and the criteria grid of the
// filter shown. Its layout is frmMasterIndexSearch.ui, the grid's editors and its view come
// from CriteriaGridHost; what it holds and decides is frmMasterIndexSearchLogic. Browse opens the
// key browse over it and, on a key picked, the versions window, and hides itself until that window
// closes.
#include "desk/criteria/CriteriaGridHost.h"
#include "desk/search/frmMasterIndexSearchLogic.h"
#include "desk/search/frmMasterIndexVersion.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Ui {
class frmMasterIndexSearch;
}

namespace desk {

class frmMasterIndexSearch : public QDialog {
public:
    explicit frmMasterIndexSearch(QWidget* owner = nullptr);
    ~frmMasterIndexSearch() override;

    frmMasterIndexSearchLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    // Shows what the logic holds: the labels, the filter list, the grid and the buttons.
    void refresh();
    void btnBrowse_Click();
    void btnHelp_Click();
    // Cancel, Esc and the close box: the versions window it opened goes too.
    void reject() override;

    // The versions window the last Browse opened, while it is open.
    [[nodiscard]] frmMasterIndexVersion* versionsWindow() const { return versions_.data(); }

    QComboBox& cbMasterIndexFilter() const;
    QTableWidget& grdCriteria() const;
    QComboBox& cbCompOp() const { return grid_->cbCompOp(); }
    QComboBox& cbBoolOp() const { return grid_->cbBoolOp(); }
    QLineEdit& edtSearchValue() const { return grid_->valueBox(); }
    QLabel& label(const char* name) const;
    QPushButton& button(const char* name) const;

private:
    void layOut();

    std::unique_ptr<Ui::frmMasterIndexSearch> ui_;
    frmMasterIndexSearchLogic logic_;
    std::unique_ptr<CriteriaGridHost> grid_;
    QPointer<frmMasterIndexVersion> versions_;
};

} // namespace desk
