#pragma once
// Report Identification over the profile being defined: its identification fields with New,
// Edit, Delete and Set Criteria, written into the profile object at OK. Its layout is
// frmReportID.ui, what it holds and decides frmReportIDLogic; it opens the identifier editor
// and the criteria dialog. The caller sets the profile on the logic, runs Load (false:
// closed while loading), shows it and reads Ok.
#include "desk/profiles/frmReportIDLogic.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace Ui {
class frmReportID;
}

namespace ui {
class ListView;
}

namespace desk {

class frmReportID : public QDialog {
public:
    explicit frmReportID(QWidget* owner = nullptr);
    ~frmReportID() override;

    frmReportIDLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();

    void btnNew_Click();
    void btnEdit_Click();
    void btnDelete_Click();
    void btnSetCriteria_Click();
    void btnOK_Click();
    // Cancel, Esc and the window's close: the profile as it was before the dialog.
    void reject() override;

    ui::ListView& lvReportIDFields() const;
    QPushButton& btnNew() const;
    QPushButton& btnEdit() const;
    QPushButton& btnDelete() const;
    QPushButton& btnSetCriteria() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;

private:
    // Shows the rows, the one at `selected` (-1: none) selected.
    void fill(int selected);
    void selectionChanged();

    std::unique_ptr<Ui::frmReportID> ui_;
    frmReportIDLogic logic_;
};

} // namespace desk
