#pragma once
// The security fields dialog (frmSecurityFields.ui) and its field editor
// (frmSecurityFieldEdit.ui): the server's security fields with their descriptions, created,
// described and deleted, sent at OK. What they decide is frmSecurityFieldsLogic and
// frmSecurityFieldEditLogic. The caller sets Server (and the editor its properties), runs
// Load (false: the dialog closed at once), shows it and reads Ok. In both, Esc presses Help.
#include "desk/access/frmSecurityFieldsLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace Ui {
class frmSecurityFields;
class frmSecurityFieldEdit;
} // namespace Ui

namespace desk {

class frmSecurityFields : public QDialog {
public:
    explicit frmSecurityFields(QWidget* owner = nullptr);
    ~frmSecurityFields() override;

    frmSecurityFieldsLogic& logic() { return logic_; }
    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }

    [[nodiscard]] bool Load();
    void btnNew_Click();
    void btnEdit_Click();
    void btnDelete_Click();
    void btnOK_Click();

    QTreeWidget& lvSecurityFields() const;

private:
    void showRows();
    void UpdateFieldButtons();

    std::unique_ptr<Ui::frmSecurityFields> ui_;
    frmSecurityFieldsLogic logic_;
};

class frmSecurityFieldEdit : public QDialog {
public:
    explicit frmSecurityFieldEdit(QWidget* owner = nullptr);
    ~frmSecurityFieldEdit() override;

    frmSecurityFieldEditLogic& logic() { return logic_; }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }

    [[nodiscard]] bool Load();
    void btnOk_Click();

    QLineEdit& edtFieldName() const;
    QLineEdit& edtDescription() const;

private:
    std::unique_ptr<Ui::frmSecurityFieldEdit> ui_;
    frmSecurityFieldEditLogic logic_;
};

} // namespace desk
