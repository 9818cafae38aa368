#pragma once
// Header and Footer over the profile being defined. Its layout is frmHeaderFooter.ui, what it
// reads and writes frmHeaderFooterLogic. The caller sets the profile on the logic, runs Load
// (false: the dialog closed while loading), shows it and reads Ok.
#include "desk/profiles/frmHeaderFooterLogic.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmHeaderFooter;
}

namespace desk {

class frmHeaderFooter : public QDialog {
public:
    explicit frmHeaderFooter(QWidget* owner = nullptr);
    ~frmHeaderFooter() override;

    frmHeaderFooterLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();

    QLineEdit& edtHeaderLines() const;
    QLineEdit& edtFooterLines() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;
    QPushButton& btnHelp() const;

private:
    void btnOK_Click();
    // Cancel, and closing the dialog, give the profile back what it had when the dialog loaded.
    void reject() override;

    std::unique_ptr<Ui::frmHeaderFooter> ui_;
    frmHeaderFooterLogic logic_;
};

} // namespace desk
