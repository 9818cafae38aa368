#pragma once
// Import Profile: creates an import profile or changes a stored one. Its layout is
// frmImportProfile.ui, its profile object, lists and checks frmImportProfileLogic.
#include "desk/profiles/ImportOptionControls.h"
#include "desk/profiles/frmImportProfileLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmImportProfile;
}

namespace desk {

class DropDownCombo;

class frmImportProfile : public QDialog {
public:
    explicit frmImportProfile(QWidget* owner = nullptr);
    ~frmImportProfile() override;

    // Fills the dialog from the logic's inputs; false when it closed itself (after its box).
    bool Load();

    QLineEdit& edtImportProfileName() const;
    QLabel& lblImportProfileName() const;
    DropDownCombo& cbFileName() const;
    DropDownCombo& cbReportName() const;
    QCheckBox& chkAutoImport() const;
    const ImportOptionControls& options() const { return options_; }
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;
    frmImportProfileLogic& logic() { return logic_; }

private:
    void AllFieldsFilled();
    void FillFileNames();
    void FillReportNames();
    void sourcePicked(SourceOption source);
    void btnOK_Click();

    std::unique_ptr<Ui::frmImportProfile> ui_;
    ImportOptionControls options_;
    frmImportProfileLogic logic_;
    std::int16_t loadPointer_ = 0;
};

} // namespace desk
