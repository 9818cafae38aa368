/*
 * Shows the security indexes of one user or group in a list and turns button presses into calls on
 * logic_, which holds the rows and the pending changes. New and Edit both end in
 * EditSecurityIndex, which runs the criteria dialog on one index and files the result as pending;
 * Delete files its rows the same way, and OK has Apply send what is pending. Load must have
 * succeeded before the dialog is shown. The list widget and logic_.rows() share one order, because
 * a row's position in the widget serves as its index into the rows.
 */
#include "desk/access/frmSecurityIndexMaint.h"

#include "desk/access/AccessDialogs.h"
#include "desk/access/AccessHelp.h"
#include "desk/access/frmSecurityIndexCriteria.h"
#include "desk/access/frmSecurityIndexNew.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MousePointer.h"

#include "desk/access/ui_frmSecurityIndexMaint.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace desk {

namespace {
constexpr std::int32_t kHelpContext = 505;
}

frmSecurityIndexMaint::frmSecurityIndexMaint(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmSecurityIndexMaint>())
{
    // Creates the widgets that every later line here dereferences, so it has to run first.
    ui_->setupUi(this);
    fixedDialogFrame(*this, QStringLiteral("Security Indexes"));
    // The buttons follow the selection, whether the mouse or the keyboard made it.
    selectCurrentRow(*ui_->lvSecurityIndexes);
    QObject::connect(ui_->lvSecurityIndexes, &QTreeWidget::itemSelectionChanged, this,
                     guarded(this, [this] { UpdateEditButtons(); }));
    // A double click takes the same path as the Edit button, including its check that a row is
    // selected.
    QObject::connect(ui_->lvSecurityIndexes, &QTreeWidget::itemDoubleClicked, this,
                     guarded(this, [this] { btnEdit_Click(); }));
    onClicked(ui_->btnNew, this, [this] { btnNew_Click(); });
    onClicked(ui_->btnEdit, this, [this] { btnEdit_Click(); });
    onClicked(ui_->btnDelete, this, [this] { btnDelete_Click(); });
    onClicked(ui_->btnOk, this, [this] { btnOk_Click(); });
    // Cancel never calls Apply, so the pending additions, edits and deletions are not sent.
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { showHelpTopic(this, kHelpContext); });
}

// Defined here because the header only forward-declares Ui::frmSecurityIndexMaint, and unique_ptr
// needs the complete type to delete it.
frmSecurityIndexMaint::~frmSecurityIndexMaint() = default;

bool frmSecurityIndexMaint::Load()
{
    const auto o = openedBy(parentWidget(), [this] { return logic_.Load(); });
    if (!o) return false;
    ui_->lblOwnerLabel->setText(o->ownerLabel);
    ui_->lblOwner->setText(o->owner);
    showRows();
    return true;
}

// Rebuilds the list in the order of logic_.rows(), without sorting or skipping, since Edit and
// Delete pass list positions back as row numbers.
void frmSecurityIndexMaint::showRows()
{
    std::vector<QStringList> rows;
    for (const SecurityIndexRow& row : logic_.rows())
        rows.push_back({row.report, row.indexName});
    fillRows(*ui_->lvSecurityIndexes, rows);
    // Filled anew, the list has nothing selected.
    UpdateEditButtons();
}

void frmSecurityIndexMaint::UpdateEditButtons()
{
    enableOnSelection(*ui_->lvSecurityIndexes, *ui_->btnEdit, *ui_->btnDelete);
}

// BeginEdit looks for the index among the pending additions, then the pending changes, and asks
// the server last, so a second edit continues from the first. EndEdit runs only after OK; any
// earlier return files nothing.
bool frmSecurityIndexMaint::EditSecurityIndex(const QString& report, std::int32_t number)
{
    const SecurityIndexEdit edit = logic_.BeginEdit(report, number);
    if (edit.failure) {
        showBox(*edit.failure, this);
        return false;
    }
    frmSecurityIndexCriteria criteria(this);
    frmSecurityIndexCriteriaLogic& c = criteria.logic();
    // May be null, when neither the pending set nor the server has the index; the criteria dialog
    // then creates it at opening.
    c.setSecurityIndex(edit.index);
    const SecurityIndexOwner& owner = logic_.owner();
    if (owner.isGroup())
        c.setSecurityGroup(owner.name());
    else
        c.setUserID(owner.name());
    c.setServer(logic_.server());
    c.setReportName(report);
    c.setIndexNumber(number);
    if (!criteria.Load()) return false;
    ui::runModal(criteria);
    if (!criteria.Ok()) return false;
    // The index is taken from the criteria dialog, as edit.index is still null for one that the
    // dialog created.
    logic_.EndEdit(edit, c.SecurityIndex());
    return true;
}

void frmSecurityIndexMaint::btnNew_Click()
{
    frmSecurityIndexNew chooser(this);
    frmSecurityIndexNewLogic& n = chooser.logic();
    n.setServer(logic_.server());
    const SecurityIndexOwner& owner = logic_.owner();
    if (owner.isGroup())
        n.setSecurityGroup(owner.name());
    else
        n.setUserID(owner.name());
    // The keys come from the rows as they stand now, so an index deleted here but not yet sent is
    // not among them.
    n.setSecurityIndexList(logic_.SecurityIndexList());
    if (!chooser.Load()) return;
    ui::runModal(chooser);
    // The criteria dialog runs only after the chooser ended with OK; cancelling either one leaves
    // no new row.
    if (!chooser.Ok() || !EditSecurityIndex(n.ReportName(), n.IndexNumber())) return;
    logic_.Added({n.ReportName(), n.IndexName(), n.IndexNumber()});
    ui_->lvSecurityIndexes->addTopLevelItem(
        new QTreeWidgetItem(QStringList{n.ReportName(), n.IndexName()}));
}

void frmSecurityIndexMaint::btnEdit_Click()
{
    QTreeWidget& list = *ui_->lvSecurityIndexes;
    QTreeWidgetItem* current = list.currentItem();
    // In Qt an item can be current without being selected, so both are checked.
    if (!current || !current->isSelected()) return;
    const auto row = static_cast<std::size_t>(list.indexOfTopLevelItem(current));
    if (row >= logic_.rows().size()) return;
    // A copy, so that the report and number do not depend on the rows staying put while the modal
    // dialog runs.
    const SecurityIndexRow shown = logic_.rows()[row];
    (void)EditSecurityIndex(shown.report, shown.number);
}

void frmSecurityIndexMaint::btnDelete_Click()
{
    QTreeWidget& list = *ui_->lvSecurityIndexes;
    if (list.selectedItems().isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to delete the selected Security Indexes?"),
                   ui::vbYesNo, QString(), this) != ui::vbYes)
        return;
    // Rows the server could not be asked about stay. With rows 1 and 3 selected and 3 unanswered,
    // row 1 goes and 3 moves up to 2, so the list is refilled before the box appears.
    const auto unasked = logic_.Deleted(selectedRows(list));
    showRows();
    if (unasked) (void)ui::MsgBox(unasked->text, unasked->style, unasked->title, this);
}

void frmSecurityIndexMaint::btnOk_Click()
{
    // Apply hands this callback to the record store for its questions, so it is set before saving
    // starts.
    logic_.setAsk(askingOver(this));
    saveAndClose(*this, [this] { return logic_.Apply(); });
    // A refused change left the pending set and its row shows what the server holds.
    if (result() != QDialog::Accepted) {
        // After a refusal Apply may have dropped a row or appended one for a deletion the server
        // refused, so the old positions no longer hold.
        showRows();
        UpdateEditButtons();
    }
}

QTreeWidget& frmSecurityIndexMaint::lvSecurityIndexes() const
{
    return *ui_->lvSecurityIndexes;
}
QPushButton& frmSecurityIndexMaint::btnEdit() const
{
    return *ui_->btnEdit;
}
QPushButton& frmSecurityIndexMaint::btnDelete() const
{
    return *ui_->btnDelete;
}

} // namespace desk
