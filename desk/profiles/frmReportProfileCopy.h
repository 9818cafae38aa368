#pragma once
// Report Profile Copy: a report profile copied under a new name on its server or to
// another logged-on server. Its layout is frmReportProfileCopy.ui, the copy itself
// frmReportProfileCopyLogic.
#include "desk/profiles/frmReportProfileCopyLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Ui {
class frmReportProfileCopy;
}

namespace desk {

class frmReportProfileCopy : public QDialog {
public:
    explicit frmReportProfileCopy(QWidget* owner = nullptr);
    ~frmReportProfileCopy() override;

    bool Load();

    QLabel& lblSourceReportProfile() const;
    QLineEdit& edtNewReportProfile() const;
    QListWidget& lstServerList() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;
    frmReportProfileCopyLogic& logic() { return logic_; }

private:
    void btnOK_Click();

    std::unique_ptr<Ui::frmReportProfileCopy> ui_;
    frmReportProfileCopyLogic logic_;
};

} // namespace desk
