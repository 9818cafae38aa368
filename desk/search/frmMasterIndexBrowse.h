#pragma once
// The Master Index Browse dialog: the keys that match a master index search, twenty a page
// with one column a field, from which the user picks one. Its layout is
// frmMasterIndexBrowse.ui; what it reads and decides is frmMasterIndexBrowseLogic. The caller
// sets the inputs on the logic, runs Load (false: the dialog closed at once with its box),
// shows it modally and reads the logic's Ok and SearchKey.
#include "desk/search/frmMasterIndexBrowseLogic.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTreeWidget;

namespace Ui {
class frmMasterIndexBrowse;
}

namespace desk {

class frmMasterIndexBrowse : public QDialog {
public:
    explicit frmMasterIndexBrowse(QWidget* owner = nullptr);
    ~frmMasterIndexBrowse() override;

    frmMasterIndexBrowseLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void lvIndexValues_Click();
    void btnOK_Click();
    void btnHelp_Click();
    // A page command: the page shown, or the dialog closed when its fill failed.
    void page(bool (frmMasterIndexBrowseLogic::*command)());

    QTreeWidget& lvIndexValues() const;
    QPushButton& button(const char* name) const;

private:
    void showPage();

    std::unique_ptr<Ui::frmMasterIndexBrowse> ui_;
    frmMasterIndexBrowseLogic logic_;
};

} // namespace desk
