#pragma once
// Version Retrieval Limit: how many versions the main window lists for one report
// profile, or the server's default. Its layout is frmReportSetRetrievalLimit.ui, what it
// reads and writes frmReportSetRetrievalLimitLogic.
#include "desk/profiles/frmReportSetRetrievalLimitLogic.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmReportSetRetrievalLimit;
}

namespace desk {

class frmReportSetRetrievalLimit : public QDialog {
public:
    explicit frmReportSetRetrievalLimit(QWidget* owner = nullptr);
    ~frmReportSetRetrievalLimit() override;

    // Reads the stored value for the server's `report` and sets the options from it.
    void Load(const QString& serverName, const QString& report);

    QRadioButton& rbAll() const;
    QRadioButton& rbLimit() const;
    QRadioButton& rbDefault() const;
    QLineEdit& edtVersionLimit() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;
    frmReportSetRetrievalLimitLogic& logic() { return logic_; }

private:
    void rbLimit_Click();
    void btnOK_Click();

    std::unique_ptr<Ui::frmReportSetRetrievalLimit> ui_;
    frmReportSetRetrievalLimitLogic logic_;
    bool loaded_ = false;
};

} // namespace desk
