#pragma once
// The export dialog: pages of the report version open in a report window written to a file
// by the window's viewer, whole or through an export template, with the template's options
// changed for this one export. Its layout is frmExport.ui; what it decides is frmExportLogic.
// The caller sets the request, runs Load, shows it when Load answers true; the dialog closes
// itself.
#include "desk/export/frmExportLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmExport;
}

namespace desk {

class DropDownCombo;

class frmExport : public QDialog {
public:
    explicit frmExport(QWidget* owner = nullptr);
    ~frmExport() override;

    frmExportLogic& logic() { return logic_; }

    // False when what the dialog shows could not be read: the failure was shown, and the dialog
    // is not to be shown.
    [[nodiscard]] bool Load();
    void cbExportTemplate_DropDown();
    void cbExportTemplate_Click();
    void btnExport_Click();
    void btnCancel_Click();
    void btnExportFile_Click();
    void btnTargetApp_Click();
    void btnHelp_Click();
    // The enabling rules of the option groups, run whenever one of their controls changes.
    void applyRules();

    DropDownCombo& cbExportTemplate() const;
    QCheckBox& chkExportHeadings() const;
    QCheckBox& chkNoSeparator() const;
    QLineEdit& edtSepChar() const;
    QRadioButton& optDontQuote() const;
    QRadioButton& optQuoteAll() const;
    QRadioButton& optQuoteStrings() const;
    QLineEdit& edtQuoteChar() const;
    QLineEdit& edtExportFile() const;
    QRadioButton& optAll() const;
    QRadioButton& optCurrent() const;
    QRadioButton& optRange() const;
    QLineEdit& edtRange() const;
    QRadioButton& optFilter() const;
    QRadioButton& optAutomatic() const;
    QRadioButton& optInteractive() const;
    QRadioButton& optDoNotOpen() const;
    QRadioButton& optOpenDefault() const;
    QRadioButton& optOpenWith() const;
    QLineEdit& edtTargetApp() const;
    QPushButton& btnExport() const;

    // Esc and the close box: Cancel.
    void reject() override;

private:
    void showDetails(const std::optional<ExportTemplateDetails>& details);
    void setEntries(const QStringList& entries);
    [[nodiscard]] ExportChoices choices() const;
    void showChoices(const ExportChoices& choices);

    std::unique_ptr<Ui::frmExport> ui_;
    frmExportLogic logic_;
    bool closed_ = false;
};

} // namespace desk
