/*
 * Lets the user move export template names between an available and an assigned list and stores
 * the result on OK. Load fills both lists from logic_; afterwards the two move commands share
 * moveSelected, which asks logic_ first and then makes the widgets follow its answer. Moves are
 * refused until logic_ reports that the user's list is made. Nothing is handed over for storing
 * until btnOK_Click, and a failure there leaves the dialog open.
 */
#include "desk/export/frmExportTemplateUserList.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DialogHelp.h"
#include "desk/common/ListMoveKeys.h"
#include "desk/export/ExportDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

#include "desk/export/ui_frmExportTemplateUserList.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace desk {

namespace {
constexpr std::int32_t kHelpContext = 459;
} // namespace

frmExportTemplateUserList::frmExportTemplateUserList(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmExportTemplateUserList>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // A list offers its move once the users' list is made and it has a selected entry.
    const auto offered = [this](const QListWidget& list) {
        return logic_.listMade() && !list.selectedItems().isEmpty();
    };
    // The lambdas hold their own copy of offered, because the local one ends with the constructor
    // while they are called later. The condition is worked out anew at each call, so it follows
    // the current selection.
    new ListMoveKeys(
        *ui_->AvailableTemplateList, *ui_->btnAssign,
        [this, offered] { return offered(*ui_->AvailableTemplateList); },
        [this] { btnAssign_Click(); });
    new ListMoveKeys(
        *ui_->AssignedTemplateList, *ui_->btnRemove,
        [this, offered] { return offered(*ui_->AssignedTemplateList); },
        [this] { btnRemove_Click(); });
    escapeOpensHelp(this, [this] { btnHelp_Click(); });
    onClicked(ui_->btnAssign, this, [this] { btnAssign_Click(); });
    onClicked(ui_->btnRemove, this, [this] { btnRemove_Click(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

frmExportTemplateUserList::~frmExportTemplateUserList() = default;

bool frmExportTemplateUserList::Load()
{
    // OK stays disabled until moveSelected turns it on, so an untouched list cannot be confirmed
    // with the button.
    for (QPushButton* b : {ui_->btnAssign, ui_->btnRemove, ui_->btnOK})
        b->setEnabled(false);
    ExportUserListOpening o;
    {
        const ui::BusyCursor busy;
        o = logic_.Load();
    }
    ui_->lblReportName->setText(o.reportName);
    ui_->AssignedTemplateList->clear();
    ui_->AvailableTemplateList->clear();
    ui_->AssignedTemplateList->addItems(o.assigned);
    ui_->AvailableTemplateList->addItems(o.available);
    // A message and the wish to close are separate answers: the box may be shown and the dialog
    // still open, with the lists already filled.
    if (o.message) showBox(*o.message, parentWidget());
    return !o.close;
}

void frmExportTemplateUserList::moveSelected(QListWidget& from, QListWidget& to, bool assign)
{
    // Guards the handlers themselves, as they are public and can be called without going through
    // the buttons.
    if (!logic_.listMade()) return;
    QStringList names;
    // The names are collected before anything moves, since taking items shifts the rows. With rows
    // 0 and 2 selected, row 2's name is handed over first.
    for (int row = from.count() - 1; row >= 0; --row)
        if (from.item(row)->isSelected()) names << from.item(row)->text();
    const ExportUserListMove moved = assign ? logic_.Assign(names) : logic_.Remove(names);
    // Only names logic_ reports as moved change sides, which keeps the widgets in step with it;
    // the others stay where they were.
    for (const QString& name : moved.moved) {
        to.addItem(name);
        for (QListWidgetItem* item : from.findItems(name, Qt::MatchExactly)) {
            delete from.takeItem(from.row(item));
            // One entry leaves for each name added to the other list, even if the same text occurs
            // twice.
            break;
        }
    }
    // The selection is cleared first and the button disabled after it, so whatever reacts to the
    // selection change cannot leave the button enabled.
    from.clearSelection();
    (assign ? ui_->btnAssign : ui_->btnRemove)->setEnabled(false);
    ui_->btnOK->setEnabled(true);
    // Shown last, when both lists already display the outcome the box speaks about.
    if (moved.message) showBox(*moved.message, this);
}

void frmExportTemplateUserList::btnAssign_Click()
{
    moveSelected(*ui_->AvailableTemplateList, *ui_->AssignedTemplateList, true);
}

void frmExportTemplateUserList::btnRemove_Click()
{
    moveSelected(*ui_->AssignedTemplateList, *ui_->AvailableTemplateList, false);
}

void frmExportTemplateUserList::btnOK_Click()
{
    std::optional<ui::MessageBoxRequest> failed;
    {
        // Ends with the block, before the failure box opens.
        const ui::BusyCursor busy;
        failed = logic_.OK();
    }
    if (failed) {
        showBox(*failed, this);
        // The dialog stays open with the lists as they are, so the user can press OK again or
        // cancel.
        return;
    }
    accept();
}

void frmExportTemplateUserList::btnHelp_Click()
{
    showDialogHelp(kHelpContext);
}

QLabel& frmExportTemplateUserList::lblReportName() const
{
    return *ui_->lblReportName;
}
QListWidget& frmExportTemplateUserList::AssignedTemplateList() const
{
    return *ui_->AssignedTemplateList;
}
QListWidget& frmExportTemplateUserList::AvailableTemplateList() const
{
    return *ui_->AvailableTemplateList;
}
QPushButton& frmExportTemplateUserList::btnAssign() const
{
    return *ui_->btnAssign;
}
QPushButton& frmExportTemplateUserList::btnRemove() const
{
    return *ui_->btnRemove;
}
QPushButton& frmExportTemplateUserList::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
