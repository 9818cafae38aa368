#pragma once
// Report Information over the profile being defined: the report date and time fields. Its
// layout is frmReportDateTime.ui, what it reads and writes frmReportDateTimeLogic. The caller
// sets the profile (and any presets) on the logic, runs Load, shows it and reads Ok.
#include "desk/profiles/frmReportDateTimeLogic.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmReportDateTime;
}

namespace desk {

class frmReportDateTime : public QDialog {
public:
    explicit frmReportDateTime(QWidget* owner = nullptr);
    ~frmReportDateTime() override;

    frmReportDateTimeLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();

    QLineEdit& box(frmReportDateTimeLogic::Box which) const;
    QPushButton& btnDeleteDate() const;
    QPushButton& btnDeleteTime() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;

private:
    void btnOK_Click();
    // Cancel, and closing the dialog, give the profile back what it had when the dialog loaded.
    void reject() override;

    std::unique_ptr<Ui::frmReportDateTime> ui_;
    frmReportDateTimeLogic logic_;
};

} // namespace desk
