#pragma once
// The index definitions dialog: the definitions of one report profile, with New, Edit and
// Delete through the definition editor, written into the profile object at OK. Its layout
// is frmIndexDef.ui; what it holds and decides is frmIndexDefLogic. The caller sets the
// profile on the logic, runs Load (false: the dialog closed during loading), shows it and
// reads Ok.
#include "desk/indexdefs/frmIndexDefLogic.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace Ui {
class frmIndexDef;
}

namespace ui {
class ListView;
}

namespace desk {

class frmIndexDef : public QDialog {
public:
    explicit frmIndexDef(QWidget* owner = nullptr);
    ~frmIndexDef() override;

    frmIndexDefLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void btnNew_Click();
    void btnEdit_Click();
    void btnDelete_Click();
    void btnOK_Click();
    void btnHelp_Click();

    ui::ListView& lvIndexDefs() const;
    QPushButton& btnNew() const;
    QPushButton& btnEdit() const;
    QPushButton& btnDelete() const;
    QPushButton& btnOK() const;

private:
    void fill(int selected);

    std::unique_ptr<Ui::frmIndexDef> ui_;
    frmIndexDefLogic logic_;
};

} // namespace desk
