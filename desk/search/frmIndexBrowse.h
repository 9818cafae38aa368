#pragma once
// The Index Browse window: the values of one index of an open version, one row a value and
// one column a field, from which the user picks one. Its layout is frmIndexBrowse.ui; what it
// reads and decides is frmIndexBrowseLogic. The caller sets the inputs on the logic, runs
// Load (false: the window closed at once with its box), shows it and reads the logic.
#include "desk/search/frmIndexBrowseLogic.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTreeWidget;

namespace Ui {
class frmIndexBrowse;
}

namespace desk {

class frmIndexBrowse : public QDialog {
public:
    explicit frmIndexBrowse(QWidget* owner = nullptr);
    ~frmIndexBrowse() override;

    frmIndexBrowseLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void lvIndexValues_Click();
    void btnOK_Click();
    void btnHelp_Click();
    void reject() override;

    QTreeWidget& lvIndexValues() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;
    QPushButton& btnHelp() const;

private:
    std::unique_ptr<Ui::frmIndexBrowse> ui_;
    frmIndexBrowseLogic logic_;
};

} // namespace desk
