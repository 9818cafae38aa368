#pragma once
// The master index prompts dialog: the prompt of each master field, changed one at a time
// through the prompt dialog and written into the definition at OK. Its layout is
// frmMasterIndexPrompts.ui; what it holds and decides is frmMasterIndexPromptsLogic. The
// caller sets the definition and the index definition on the logic, runs Load (false: the
// dialog closed during loading), shows it and reads Ok and MasterIndex.
#include "desk/indexdefs/ColumnSort.h"
#include "desk/indexdefs/frmMasterIndexPromptsLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class frmMasterIndexPrompts;
}

namespace ui {
class ListView;
}

namespace desk {

class frmMasterIndexPrompts : public QDialog {
public:
    explicit frmMasterIndexPrompts(QWidget* owner = nullptr);
    ~frmMasterIndexPrompts() override;

    frmMasterIndexPromptsLogic& logic() { return logic_; }

    [[nodiscard]] bool Load();
    void lvPrompts_Click();
    void btnChange_Click();
    void btnOK_Click();
    void btnCancel_Click();

    QLabel& lblMasterIndexName() const;
    ui::ListView& lvPrompts() const;
    QPushButton& btnChange() const;
    QPushButton& btnOK() const;

protected:
    // Esc does not press Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::frmMasterIndexPrompts> ui_;
    frmMasterIndexPromptsLogic logic_;
    ColumnSort sort_;
};

} // namespace desk
