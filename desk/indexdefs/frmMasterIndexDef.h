#pragma once
// The master index definition editor: a new master index's name, the report indexes
// assigned to it with the versions each keeps, and the prompts of its fields, stored whole
// at OK. Its layout is frmMasterIndexDef.ui; what it holds and decides is
// frmMasterIndexDefLogic. The caller sets the server and the definition on the logic, runs
// Load (false: the dialog closed during loading) and shows it; nothing is read back.
#include "desk/indexdefs/ColumnSort.h"
#include "desk/indexdefs/frmMasterIndexDefLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmMasterIndexDef;
}

namespace ui {
class ListView;
}

namespace desk {

class frmMasterIndexDef : public QDialog {
public:
    explicit frmMasterIndexDef(QWidget* owner = nullptr);
    ~frmMasterIndexDef() override;

    frmMasterIndexDefLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void lvReports_Click();
    void lvIndexes_Click();
    void lvAssignedIndexes_Click();
    void btnAssign_Click();
    void btnRemove_Click();
    void btnPrompts_Click();
    void btnOK_Click();
    void btnCancel_Click();

    QLineEdit& edtMasterIndexName() const;
    QLabel& lblMasterIndexName() const;
    ui::ListView& lvReports() const;
    ui::ListView& lvIndexes() const;
    ui::ListView& lvAssignedIndexes() const;
    QPushButton& btnAssign() const;
    QPushButton& btnRemove() const;
    QPushButton& btnPrompts() const;
    QPushButton& btnOK() const;

protected:
    // Esc is Cancel, which asks; the window's close box closes without asking or saving.
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] QStringList selectedReports() const;
    void showBoxes(const Boxes& boxes);
    void fillAvailable();
    void fillAssigned(bool selectLast);

    std::unique_ptr<Ui::frmMasterIndexDef> ui_;
    frmMasterIndexDefLogic logic_;
    ColumnSort reportsSort_;
    ColumnSort indexesSort_;
    ColumnSort assignedSort_;
};

} // namespace desk
