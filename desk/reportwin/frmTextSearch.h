#pragma once
// The Text Search dialog: the text to find, Match Case, the direction and a restriction to
// columns. Its layout is frmTextSearch.ui; what it holds and decides is frmTextSearchLogic.
// The caller sets the options, runs Load, shows it and reads Ok and the options after it
// closes.
#include "desk/reportwin/frmTextSearchLogic.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmTextSearch;
}

namespace desk {

class frmTextSearch : public QDialog {
public:
    explicit frmTextSearch(QWidget* owner = nullptr);
    ~frmTextSearch() override;

    frmTextSearchLogic& logic() { return logic_; }
    const frmTextSearchLogic& logic() const { return logic_; }

    // Fills the controls from the options.
    void Load();
    void chkColumnSearch_Click();
    void btnFind_Click();
    void btnCancel_Click();
    void btnHelp_Click();

    QLineEdit& edtSearchText() const;
    QCheckBox& chkMatchCase() const;
    QCheckBox& chkColumnSearch() const;
    QRadioButton& optBackward() const;
    QRadioButton& optForward() const;
    QLineEdit& edtStartColumn() const;
    QLineEdit& edtColumnLength() const;
    QPushButton& btnFind() const;
    QPushButton& btnCancel() const;
    QPushButton& btnHelp() const;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::frmTextSearch> ui_;
    frmTextSearchLogic logic_;
};

} // namespace desk
