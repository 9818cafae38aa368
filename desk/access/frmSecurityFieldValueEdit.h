#pragma once
// The security field value editor (frmSecurityFieldValueEdit.ui): the field, chosen from
// the server's list for a new value or fixed, and the value. Its Security Fields button
// opens the fields dialog, whose OK reloads the choice. What it decides is
// frmSecurityFieldValueEditLogic. The caller sets the properties, runs Load (false: the
// dialog closed at once), shows it and reads Ok, FieldName and Value. Esc presses Help.
#include "desk/access/frmSecurityFieldValueEditLogic.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

namespace Ui {
class frmSecurityFieldValueEdit;
}

namespace desk {

class frmSecurityFieldValueEdit : public QDialog {
public:
    explicit frmSecurityFieldValueEdit(QWidget* owner = nullptr);
    ~frmSecurityFieldValueEdit() override;

    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    void setFieldName(const QString& name) { logic_.setFieldName(name); }
    void setValue(const QString& value) { logic_.setValue(value); }
    void setSecurityFieldValueColl(std::vector<clsSecurityField> rows)
    {
        logic_.setSecurityFieldValueColl(std::move(rows));
    }
    [[nodiscard]] const QString& FieldName() const { return logic_.FieldName(); }
    [[nodiscard]] const QString& Value() const { return logic_.Value(); }
    [[nodiscard]] bool Ok() const { return logic_.Ok(); }

    [[nodiscard]] bool Load();
    void btnOk_Click();
    void btnSecurityFields_Click();

    QComboBox& cbSecurityFields() const;
    QLineEdit& edtValue() const;

private:
    void LoadFieldNames(const QStringList& names);

    std::unique_ptr<Ui::frmSecurityFieldValueEdit> ui_;
    frmSecurityFieldValueEditLogic logic_;
};

} // namespace desk
