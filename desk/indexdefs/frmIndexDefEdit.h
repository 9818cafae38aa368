#pragma once
// The index definition editor: one definition's name (new indexes only), security-index
// choice and ordered index fields and test fields, edited in the field editors it opens.
// Its layout is frmIndexDefEdit.ui; what it holds and decides is frmIndexDefEditLogic. The
// caller sets IndexCls or IndexList on the logic, runs Load (false: the dialog closed during
// loading), shows it and reads Ok and IndexCls.
#include "desk/indexdefs/frmIndexDefEditLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmIndexDefEdit;
}

namespace ui {
class ListView;
}

namespace desk {

class frmIndexDefEdit : public QDialog {
public:
    explicit frmIndexDefEdit(QWidget* owner = nullptr);
    ~frmIndexDefEdit() override;

    frmIndexDefEditLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void btnNew_Click();
    void btnEdit_Click();
    void btnDelete_Click();
    void btnMoveFieldUp_Click();
    void btnMoveFieldDown_Click();
    void btnNewTest_Click();
    void btnEditTest_Click();
    void btnDeleteTest_Click();
    void btnMoveTestUp_Click();
    void btnMoveTestDown_Click();
    void btnOK_Click();
    void reject() override;

    QLineEdit& edtIndexName() const;
    QCheckBox& chkSecurityIndex() const;
    ui::ListView& lvIndexFields() const;
    ui::ListView& lvTestFields() const;
    QPushButton& btnOK() const;

private:
    void fillFieldList();
    void fillTestList();
    void showSecurity();
    void EnableFieldButtons();
    void EnableTestButtons();

    std::unique_ptr<Ui::frmIndexDefEdit> ui_;
    frmIndexDefEditLogic logic_;
};

} // namespace desk
