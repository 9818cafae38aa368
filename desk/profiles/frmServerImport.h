#pragma once
// Import File: local files sent to a server for import, with a status row for each. Its
// layout is frmServerImport.ui, its matching and uploads frmServerImportLogic. Help is the
// cancel button, so Esc shows help and leaves the dialog open.
#include "desk/profiles/ImportOptionControls.h"
#include "desk/profiles/frmServerImportLogic.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace Ui {
class frmServerImport;
}

namespace desk {

class frmServerImport : public QDialog {
public:
    explicit frmServerImport(QWidget* owner = nullptr);
    ~frmServerImport() override;

    bool Load();

    QLabel& lblServerName() const;
    QComboBox& cbReportProfileName() const;
    QLineEdit& edtFileName() const;
    QPushButton& cmbBrowse() const;
    const ImportOptionControls& options() const { return options_; }
    QTreeWidget& lvImportStatus() const;
    QPushButton& btnImportNow() const;
    QPushButton& btnCancel() const;
    QPushButton& btnHelp() const;
    frmServerImportLogic& logic() { return logic_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmbBrowse_Click();
    void btnImportNow_Click();
    void btnHelp_Click();

    std::unique_ptr<Ui::frmServerImport> ui_;
    ImportOptionControls options_;
    frmServerImportLogic logic_;
};

} // namespace desk
