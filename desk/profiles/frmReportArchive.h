#pragma once
// Report Archive over the profile being defined. Its layout is frmReportArchive.ui, its
// rules frmReportArchiveLogic. The caller sets the profile and the server on the logic, runs
// Load (false: the dialog closed while loading), shows it and reads Ok.
#include "desk/profiles/frmReportArchiveLogic.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmReportArchive;
}

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace desk {

class frmReportArchive : public QDialog {
public:
    explicit frmReportArchive(QWidget* owner = nullptr);
    ~frmReportArchive() override;

    frmReportArchiveLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();
    void btnOK_Click();
    // Cancel, and closing the dialog, give the profile back what it had when the dialog loaded.
    void reject() override;

    QLineEdit& edtDescription() const;
    QCheckBox& chkSeparateOnly() const;
    QLineEdit& edtSeparationVersions() const;
    QComboBox& cbArchiveGroup() const;
    QCheckBox& chkLimitCachedVersions() const;
    QLineEdit& edtCachedVersions() const;
    QCheckBox& chkCacheReport() const;
    QCheckBox& chkAutoPurge() const;
    QLineEdit& edtVersionsToKeep() const;
    QLineEdit& edtDaysToKeep() const;
    QPushButton& btnOK() const;

private:
    // The form's state to the logic before an event, and back to the controls after it.
    void collect();
    void showForm(const ArchiveForm& form);
    void clicked(void (frmReportArchiveLogic::*event)());

    std::unique_ptr<Ui::frmReportArchive> ui_;
    frmReportArchiveLogic logic_;
};

} // namespace desk
