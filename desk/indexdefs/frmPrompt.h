#pragma once
// The prompt dialog of one master field. Its layout is frmPrompt.ui, its check
// frmPromptLogic; the caller sets IndexField and DisplayPrompt on the logic, runs Load
// (false: it closed during loading), shows it and reads Ok and DisplayPrompt.
#include "desk/indexdefs/frmPromptLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmPrompt;
}

namespace desk {

class frmPrompt : public QDialog {
public:
    explicit frmPrompt(QWidget* owner = nullptr);
    ~frmPrompt() override;

    frmPromptLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void btnOK_Click();

    QLabel& lblMasterindexField() const;
    QLineEdit& edtDisplayPrompt() const;
    QPushButton& btnOK() const;

private:
    std::unique_ptr<Ui::frmPrompt> ui_;
    frmPromptLogic logic_;
};

} // namespace desk
