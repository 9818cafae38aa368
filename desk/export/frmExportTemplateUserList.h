#pragma once
// The export template assignment dialog: the report's templates assigned to the logged-on
// user on the left, the others on the right, moved with Assign and Remove and stored by OK.
// Its layout is frmExportTemplateUserList.ui; what it decides is
// frmExportTemplateUserListLogic. The caller sets Server and RptVersion, runs Load (false:
// the dialog closed at once), shows it and reads OKay after it closes.
#include "desk/export/frmExportTemplateUserListLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace Ui {
class frmExportTemplateUserList;
}

namespace desk {

class frmExportTemplateUserList : public QDialog {
public:
    explicit frmExportTemplateUserList(QWidget* owner = nullptr);
    ~frmExportTemplateUserList() override;

    frmExportTemplateUserListLogic& logic() { return logic_; }
    [[nodiscard]] bool OKay() const { return logic_.OKay(); }

    [[nodiscard]] bool Load();
    void btnAssign_Click();
    void btnRemove_Click();
    void btnOK_Click();
    void btnHelp_Click();

    QLabel& lblReportName() const;
    QListWidget& AssignedTemplateList() const;
    QListWidget& AvailableTemplateList() const;
    QPushButton& btnAssign() const;
    QPushButton& btnRemove() const;
    QPushButton& btnOK() const;

private:
    // Moves the selected names from `from` to `to` through `move`, from the last up.
    void moveSelected(QListWidget& from, QListWidget& to, bool assign);

    std::unique_ptr<Ui::frmExportTemplateUserList> ui_;
    frmExportTemplateUserListLogic logic_;
};

} // namespace desk
