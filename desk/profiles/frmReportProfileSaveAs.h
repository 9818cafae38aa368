#pragma once
// Save As over a report profile being defined. Its layout is frmReportProfileSaveAs.ui, its
// rules frmReportProfileSaveAsLogic. The caller sets the server and the proposed name on the
// logic, runs Load (false: the dialog closed while loading), shows it and reads Ok,
// ProfileName and Overwrite.
#include "desk/profiles/frmReportProfileSaveAsLogic.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmReportProfileSaveAs;
}

namespace desk {

class frmReportProfileSaveAs : public QDialog {
public:
    explicit frmReportProfileSaveAs(QWidget* owner = nullptr);
    ~frmReportProfileSaveAs() override;

    frmReportProfileSaveAsLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();
    void btnOK_Click();

    QLineEdit& edtProfileName() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;

private:
    std::unique_ptr<Ui::frmReportProfileSaveAs> ui_;
    frmReportProfileSaveAsLogic logic_;
};

} // namespace desk
