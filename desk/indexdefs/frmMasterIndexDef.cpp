/*
 * Lets the user put a master index together from the indexes of chosen reports, each assigned with
 * a number of versions. The selected reports decide which indexes are offered; assigning and
 * removing go through logic_, and the lists are then filled again from what it holds. Index rows
 * carry their position in the logic's list, so they must be refilled whenever that list changes.
 * Messages come back from the logic as boxes to show here, and Load has to run before the window
 * is used.
 */
#include "desk/indexdefs/frmMasterIndexDef.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/common/SelectAllOnEntry.h"
#include "desk/common/StoredText.h"
#include "desk/indexdefs/FieldEditorBoxes.h"
#include "desk/indexdefs/frmMasterIndexPrompts.h"
#include "desk/indexdefs/frmVersionsToKeep.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalDialog.h"

#include "desk/indexdefs/ui_frmMasterIndexDef.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace desk {

namespace {

// Where a row's entry stands in the logic's list.
constexpr int kRowRole = ui::ListItem::FirstValueRole;

void showBox(QWidget* owner, const ui::MessageBoxRequest& box)
{
    ui::MsgBox(box.text, box.style, box.title, owner);
}

std::size_t entryOf(const ui::ListItem& item)
{
    // A row without a stored position gives -1, which turns into the largest std::size_t, so a
    // check against the list's size refuses it.
    return static_cast<std::size_t>(item.value<int>(kRowRole).value_or(-1));
}

} // namespace

frmMasterIndexDef::frmMasterIndexDef(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmMasterIndexDef>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtMasterIndexName, boxWidth(widths::MasterIndexName));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui_->lvReports->addColumn(QStringLiteral("Report"), 1200);
    ui_->lvReports->addColumn(QStringLiteral("Description"), 2400);
    ui_->lvIndexes->addColumn(QStringLiteral("Report"), 1200);
    ui_->lvIndexes->addColumn(QStringLiteral("Index"), 1800);
    ui_->lvIndexes->addColumn(QStringLiteral("Type"), 900);
    ui_->lvAssignedIndexes->addColumn(QStringLiteral("Report"), 1200);
    ui_->lvAssignedIndexes->addColumn(QStringLiteral("Description"), 2400);
    ui_->lvAssignedIndexes->addColumn(QStringLiteral("Index"), 1800);
    ui_->lvAssignedIndexes->addColumn(QStringLiteral("Type"), 900);
    ui_->lvAssignedIndexes->addColumn(QStringLiteral("# Versions"), 1000);
    // Several reports can be looked at, and several assignments removed, at once.
    ui_->lvReports->setMultiSelect(true);
    ui_->lvAssignedIndexes->setMultiSelect(true);

    installNameKeys(ui_->edtMasterIndexName, false);
    selectAllOnEntry(ui_->edtMasterIndexName);
    QObject::connect(ui_->edtMasterIndexName, &QLineEdit::textChanged, this,
                     guarded(this, [this] { logic_.nameChanged(); }));

    // Each list's buttons and the indexes offered follow its selection, whether the mouse or
    // the keyboard made it.
    const std::pair<ui::ListView*, void (frmMasterIndexDef::*)()> lists[] = {
        {ui_->lvReports, &frmMasterIndexDef::lvReports_Click},
        {ui_->lvIndexes, &frmMasterIndexDef::lvIndexes_Click},
        {ui_->lvAssignedIndexes, &frmMasterIndexDef::lvAssignedIndexes_Click},
    };
    // All three lists are wired alike, each to its own member function.
    for (const auto& [list, click] : lists) {
        selectCurrentRow(*list);
        // The init-capture copies the member pointer, as C++17 does not let a lambda capture a
        // structured binding directly.
        QObject::connect(list, &QTreeWidget::itemSelectionChanged, this,
                         guarded(this, [this, click = click] { (this->*click)(); }));
    }
    // Works like the Assign button, but only when the current row is also selected, since a row
    // can be current without being selected.
    ui_->lvIndexes->onDblClick = guarded(this, [this] {
        const ui::ListItem* current = ui_->lvIndexes->selectedItem();
        if (current && current->selected()) btnAssign_Click();
    });
    // A changed order on screen does no harm to index rows: they find their entry through kRowRole
    // and not through their place.
    ui_->lvReports->onColumnClick = guarded(this, [this](const ui::ColumnHeader& header) {
        reportsSort_.clicked(*ui_->lvReports, header);
    });
    ui_->lvIndexes->onColumnClick = guarded(this, [this](const ui::ColumnHeader& header) {
        indexesSort_.clicked(*ui_->lvIndexes, header);
    });
    ui_->lvAssignedIndexes->onColumnClick = guarded(this, [this](const ui::ColumnHeader& header) {
        assignedSort_.clicked(*ui_->lvAssignedIndexes, header);
    });
    onClicked(ui_->btnAssign, this, [this] { btnAssign_Click(); });
    onClicked(ui_->btnRemove, this, [this] { btnRemove_Click(); });
    onClicked(ui_->btnPrompts, this, [this] { btnPrompts_Click(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
}

// The Ui class must be complete where the unique_ptr deletes it, which is why this is not in the
// header.
frmMasterIndexDef::~frmMasterIndexDef() = default;

bool frmMasterIndexDef::Load()
{
    ui_->btnAssign->setEnabled(false);
    ui_->btnRemove->setEnabled(false);
    ui_->btnPrompts->setEnabled(false);
    const auto answer = logic_.Load();
    // Shown before the closing test, so a load that fails still tells the user why.
    showBoxes(answer.boxes);
    if (answer.closes) return false;
    // The indexes of the selected reports were read as the definition loaded: selecting its
    // rows here is no user's selection, which would read them all again, once per row.
    const QSignalBlocker loading(ui_->lvReports);
    for (const MasterReportRow& report : logic_.reports()) {
        ui::ListItem* item =
            ui_->lvReports->add(QString(), QStringList{report.name, report.description});
        // The signal blocker lasts to the end of Load, so restoring the selection does not run
        // lvReports_Click.
        item->setSelected(report.selected);
    }
    // Only a new master index can be named; an existing one shows its name as a label in place of
    // the box.
    ui_->edtMasterIndexName->setVisible(!logic_.existing());
    ui_->lblMasterIndexName->setVisible(logic_.existing());
    if (logic_.existing()) ui_->lblMasterIndexName->setText(logic_.name());
    fillAvailable();
    fillAssigned(false);
    ui_->btnPrompts->setEnabled(answer.promptsEnabled);
    return true;
}

QStringList frmMasterIndexDef::selectedReports() const
{
    QStringList names;
    // Items are numbered from 1, so the loop runs up to and including count().
    for (int i = 1; i <= ui_->lvReports->count(); ++i)
        if (const ui::ListItem* item = ui_->lvReports->item(i); item->selected())
            names << item->text();
    return names;
}

void frmMasterIndexDef::showBoxes(const Boxes& boxes)
{
    for (const ui::MessageBoxRequest& box : actionBoxes(boxes, logic_.connection()))
        showBox(this, box);
}

void frmMasterIndexDef::fillAvailable()
{
    ui::ListView& list = *ui_->lvIndexes;
    // The rows are built anew on every call, which keeps the stored positions in step with the
    // logic's list.
    list.removeAll();
    const auto& rows = logic_.available();
    for (std::size_t r = 0; r < rows.size(); ++r)
        list.add(QString(), QStringList{rows[r].profile, rows[r].index, rows[r].type})
            ->setValue(kRowRole, static_cast<int>(r));
}

// With selectLast the final row becomes current and selected: of three rows, the one with r = 2.
// Assigning asks for this; loading and removing do not.
void frmMasterIndexDef::fillAssigned(bool selectLast)
{
    ui::ListView& list = *ui_->lvAssignedIndexes;
    list.removeAll();
    const auto& rows = logic_.assigned();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const MasterAssignedRow& row = rows[r];
        ui::ListItem* item =
            list.add(QString(), QStringList{row.profile, row.description, row.index, row.type,
                                            QString::number(row.versions)});
        item->setValue(kRowRole, static_cast<int>(r));
        if (selectLast && r + 1 == rows.size()) {
            list.setSelectedItem(item);
            item->setSelected(true);
        }
    }
}

void frmMasterIndexDef::lvReports_Click()
{
    // The list is filled again even when boxes were shown, so it always reflects what the logic
    // now holds.
    showBoxes(logic_.RefreshAvailableIndexes(selectedReports()));
    fillAvailable();
    // Over a lost logon every further click would read, fail and say so again: the list stops
    // offering itself. The window opened anew after the next logon offers it again.
    if (routeLost(logic_.connection())) ui_->lvReports->setEnabled(false);
}

void frmMasterIndexDef::lvIndexes_Click()
{
    const ui::ListItem* current = ui_->lvIndexes->selectedItem();
    // Both conditions count: no current row, or a current row that is not selected, turns the
    // button off.
    ui_->btnAssign->setEnabled(current && current->selected());
}

void frmMasterIndexDef::lvAssignedIndexes_Click()
{
    const ui::ListItem* current = ui_->lvAssignedIndexes->selectedItem();
    // Without a current row the button keeps its state; btnRemove_Click turns it off itself.
    if (current) ui_->btnRemove->setEnabled(current->selected());
}

void frmMasterIndexDef::btnAssign_Click()
{
    const ui::ListItem* current = ui_->lvIndexes->selectedItem();
    if (!current || !current->selected()) return;
    const std::size_t entry = entryOf(*current);
    // Guards the index below against a row that carries no valid position.
    if (entry >= logic_.available().size()) return;
    // Copied, not referenced, because Assign may renew the very list this entry stands in.
    const MasterAvailableRow row = logic_.available()[entry];
    std::int32_t versions = -1;
    {
        // The result of runModal is not needed, as VersionsToKeep carries the answer. The inner
        // block destroys the dialog before any message is shown.
        frmVersionsToKeep dialog(this);
        (void)ui::runModal(dialog);
        versions = dialog.VersionsToKeep();
    }
    // Only -1 means that nothing was chosen; a 0 would go on to Assign.
    if (versions == -1) return;
    const auto answer = logic_.Assign(row, versions, selectedReports());
    showBoxes(answer.boxes);
    if (!answer.assigned) {
        // Even a refused assignment may have renewed the available indexes. Without a refill the
        // rows on screen would carry positions in the old list.
        if (answer.refreshed) fillAvailable();
        return;
    }
    // The last assigned row comes up selected, which is why Remove is turned on below. The offered
    // rows are new and unselected, so Assign goes off.
    fillAssigned(true);
    fillAvailable();
    ui_->btnAssign->setEnabled(false);
    ui_->btnRemove->setEnabled(true);
    ui_->btnPrompts->setEnabled(true);
    ui_->lvAssignedIndexes->setFocus();
}

void frmMasterIndexDef::btnRemove_Click()
{
    ui_->btnRemove->setEnabled(false);
    // Positions are gathered before Remove runs, since the refill destroys the items. They follow
    // the order on screen and need not be ascending.
    std::vector<std::size_t> rows;
    for (int i = 1; i <= ui_->lvAssignedIndexes->count(); ++i)
        if (const ui::ListItem* item = ui_->lvAssignedIndexes->item(i); item->selected())
            rows.push_back(entryOf(*item));
    const Boxes boxes = logic_.Remove(rows, selectedReports());
    fillAssigned(false);
    // Prompts stay available as long as one assignment is left.
    if (logic_.assigned().empty()) ui_->btnPrompts->setEnabled(false);
    // The assigned list is already up to date behind the messages; the offered indexes follow once
    // they are closed.
    showBoxes(boxes);
    fillAvailable();
}

void frmMasterIndexDef::btnPrompts_Click()
{
    const auto start = logic_.startPrompts();
    if (start.box) return showBox(this, *start.box);
    frmMasterIndexPrompts prompts(this);
    // The prompts window gets its inputs before its Load, which works from them and may decline to
    // open.
    prompts.logic().setMasterIndex(logic_.MasterIndex());
    prompts.logic().setIndexDef(start.indexDef);
    prompts.logic().setConnection(logic_.connection());
    if (!prompts.Load()) return;
    (void)ui::runModal(prompts);
    // Unless the prompts were accepted, this window neither takes the master index back nor tells
    // its logic of a change.
    if (!prompts.logic().Ok()) return;
    logic_.setMasterIndex(prompts.logic().MasterIndex());
    logic_.promptsAccepted();
}

void frmMasterIndexDef::btnOK_Click()
{
    if (refuseUnstorableText({ui_->edtMasterIndexName}, this)) return;
    logic_.setAsk(askingOver(this));
    auto answer = logic_.OK(ui_->edtMasterIndexName->text());
    // The first call may come back with a question instead of a result. Only when the user agrees
    // is OK run again, with true as its second argument; otherwise the window stays open. The
    // second answer replaces the first, so the lines below deal with the final one.
    if (answer.recreate) {
        if (!agreedToStore(answer.recreate, this)) return;
        answer = logic_.OK(ui_->edtMasterIndexName->text(), true);
    }
    if (answer.box) showBox(this, *answer.box);
    if (answer.focus == frmMasterIndexDefLogic::Focus::Name) ui_->edtMasterIndexName->setFocus();
    // Showing a box does not decide the outcome: the window can report something and still close,
    // or stay open.
    if (answer.closes) accept();
}

void frmMasterIndexDef::btnCancel_Click()
{
    const auto question = logic_.cancelQuestion();
    // Without a question to ask, the window closes at once. Yes takes the way of the OK button,
    // which may still refuse and keep the window open; No closes it, and any other answer returns
    // to editing.
    if (!question) return reject();
    const std::int32_t answer = ui::MsgBox(question->text, question->style, question->title, this);
    if (answer == ui::vbYes) return btnOK_Click();
    if (answer == ui::vbNo) reject();
}

void frmMasterIndexDef::keyPressEvent(QKeyEvent* event)
{
    runCommand(this, [&] {
        // QDialog would answer Escape with reject() and skip the question, so the plain key is
        // taken here. Escape with a modifier, and every other key, goes to the base class.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            return btnCancel_Click();
        }
        QDialog::keyPressEvent(event);
    });
}

// The accessors from here on expose the dialog's own widgets, which must not be used after it is
// destroyed.
QLineEdit& frmMasterIndexDef::edtMasterIndexName() const
{
    return *ui_->edtMasterIndexName;
}
QLabel& frmMasterIndexDef::lblMasterIndexName() const
{
    return *ui_->lblMasterIndexName;
}
ui::ListView& frmMasterIndexDef::lvReports() const
{
    return *ui_->lvReports;
}
ui::ListView& frmMasterIndexDef::lvIndexes() const
{
    return *ui_->lvIndexes;
}
ui::ListView& frmMasterIndexDef::lvAssignedIndexes() const
{
    return *ui_->lvAssignedIndexes;
}
QPushButton& frmMasterIndexDef::btnAssign() const
{
    return *ui_->btnAssign;
}
QPushButton& frmMasterIndexDef::btnRemove() const
{
    return *ui_->btnRemove;
}
QPushButton& frmMasterIndexDef::btnPrompts() const
{
    return *ui_->btnPrompts;
}
QPushButton& frmMasterIndexDef::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
