#pragma once
// The Master Index Versions window: the report versions that carry one master index key,
// from which versions open at their hits, one after another. It is modeless; the search
// dialog that opened it hides meanwhile and is shown again when this window closes. Its
// layout is frmMasterIndexVersion.ui; what it lists and opens is frmMasterIndexVersionLogic.
// Print and Email print and mail the hit pages of every selected row.
#include "desk/search/frmMasterIndexVersionLogic.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QPushButton;
class QTreeWidget;

namespace Ui {
class frmMasterIndexVersion;
}

namespace desk {

class frmMasterIndexVersion : public QDialog {
public:
    explicit frmMasterIndexVersion(QWidget* owner = nullptr);
    ~frmMasterIndexVersion() override;

    frmMasterIndexVersionLogic& logic() { return logic_; }
    // The search dialog shown again when this window closes; none for no such dialog.
    void setParentDialog(QWidget* parent) { Parent_ = parent; }

    // Lists the hits; false (after its box) when an input is missing.
    [[nodiscard]] bool Load();
    // OK and a double-click: the focused row's version, when that row is selected.
    void btnOK_Click();
    void btnHelp_Click();
    // The selected rows in list order, each with its own index and key criteria.
    void PrintBtn_Click();
    void EmailBtn_Click();
    // Enables OK exactly when the focused row is selected.
    void lvReportVersions_Click();

    QTreeWidget& lvReportVersions() const;
    QPushButton& button(const char* name) const;

private:
    // The list as the logic's rows read it.
    void fillList();
    [[nodiscard]] std::vector<std::int32_t> selectedIndexes() const;
    // The selected rows still name the versions they show; otherwise a box said why.
    [[nodiscard]] bool selectedStillListed();

    std::unique_ptr<Ui::frmMasterIndexVersion> ui_;
    frmMasterIndexVersionLogic logic_;
    QPointer<QWidget> Parent_;
};

} // namespace desk
