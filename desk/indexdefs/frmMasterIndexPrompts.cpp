/*
 * Shows one list row per master field and lets the user edit each prompt through a nested dialog
 * before OK writes them. Load must succeed before the dialog is shown, since it fills the list
 * from the logic's rows. Each list item carries the number of its logic row, and edits, OK's
 * answer and the list are matched through that number. Edits stay in the logic's rows until OK
 * succeeds, so leaving by Cancel writes none of them.
 */
#include "desk/indexdefs/frmMasterIndexPrompts.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/indexdefs/frmPrompt.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalDialog.h"

#include "desk/indexdefs/ui_frmMasterIndexPrompts.h"

#include <QKeyEvent>
#include <QPushButton>

namespace desk {

namespace {

// The item's own position cannot serve as the row number, because a click on a column header
// re-sorts the list while the logic's rows keep their order.
constexpr int kRowRole = ui::ListItem::FirstValueRole;

} // namespace

frmMasterIndexPrompts::frmMasterIndexPrompts(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmMasterIndexPrompts>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui_->lvPrompts->addColumn(QStringLiteral("Index"), 2000);
    ui_->lvPrompts->addColumn(QStringLiteral("Prompt"), 2400);
    // Change follows the selection, whether the mouse or the keyboard made it.
    selectCurrentRow(*ui_->lvPrompts);
    QObject::connect(ui_->lvPrompts, &QTreeWidget::itemSelectionChanged, this,
                     guarded(this, [this] { lvPrompts_Click(); }));
    // A double-click reaches the handler without the button, so the handler checks the selection
    // itself instead of relying on the button being disabled.
    ui_->lvPrompts->onDblClick = guarded(this, [this] { btnChange_Click(); });
    ui_->lvPrompts->onColumnClick = guarded(
        this, [this](const ui::ColumnHeader& header) { sort_.clicked(*ui_->lvPrompts, header); });
    onClicked(ui_->btnChange, this, [this] { btnChange_Click(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
}

frmMasterIndexPrompts::~frmMasterIndexPrompts() = default;

bool frmMasterIndexPrompts::Load()
{
    const auto answer = logic_.Load();
    if (answer.box) ui::MsgBox(answer.box->text, answer.box->style, answer.box->title, this);
    if (answer.closes) return false;
    ui_->lblMasterIndexName->setText(logic_.name());
    const auto& rows = logic_.rows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        ui_->lvPrompts->add(QString(), QStringList{rows[r].index, rows[r].prompt})
            ->setValue(kRowRole, static_cast<int>(r));
    ui_->btnChange->setEnabled(false);
    return true;
}

void frmMasterIndexPrompts::lvPrompts_Click()
{
    const ui::ListItem* current = ui_->lvPrompts->selectedItem();
    ui_->btnChange->setEnabled(current && current->selected());
}

void frmMasterIndexPrompts::btnChange_Click()
{
    ui::ListItem* current = ui_->lvPrompts->selectedItem();
    if (!current || !current->selected()) return;
    // An item without a row number gives -1, which becomes the largest std::size_t, so the one
    // range check below turns it away too.
    const auto row = static_cast<std::size_t>(current->value<int>(kRowRole).value_or(-1));
    if (row >= logic_.rows().size()) return;
    frmPrompt prompt(this);
    prompt.logic().setIndexField(current->text());
    prompt.logic().setDisplayPrompt(logic_.rows()[row].prompt);
    if (!prompt.Load()) return;
    (void)ui::runModal(prompt);
    // Ok stays false unless the prompt dialog accepted a text, so closing it any other way leaves
    // both the row and the list untouched.
    if (!prompt.logic().Ok()) return;
    logic_.changed(row, prompt.logic().DisplayPrompt());
    current->setSubItem(1, prompt.logic().DisplayPrompt());
}

void frmMasterIndexPrompts::btnOK_Click()
{
    const auto answer = logic_.OK();
    if (answer.box) ui::MsgBox(answer.box->text, answer.box->style, answer.box->title, this);
    if (answer.row) {
        // List items count from 1, unlike the logic's rows. Setting the selection on each item
        // also clears the others, leaving the blank row alone selected.
        for (int i = 1; i <= ui_->lvPrompts->count(); ++i) {
            ui::ListItem* item = ui_->lvPrompts->item(i);
            const bool blank =
                static_cast<std::size_t>(item->value<int>(kRowRole).value_or(-1)) == *answer.row;
            item->setSelected(blank);
            if (blank) ui_->lvPrompts->setSelectedItem(item);
        }
        ui_->lvPrompts->setFocus();
    }
    if (answer.closes) accept();
}

void frmMasterIndexPrompts::btnCancel_Click()
{
    logic_.Cancel();
    reject();
}

void frmMasterIndexPrompts::keyPressEvent(QKeyEvent* event)
{
    runCommand(this, [&] {
        // QDialog rejects on Esc; accepting the event here without passing it on keeps the dialog
        // open.
        if (event->key() == Qt::Key_Escape) return event->accept();
        QDialog::keyPressEvent(event);
    });
}

QLabel& frmMasterIndexPrompts::lblMasterIndexName() const
{
    return *ui_->lblMasterIndexName;
}
ui::ListView& frmMasterIndexPrompts::lvPrompts() const
{
    return *ui_->lvPrompts;
}
QPushButton& frmMasterIndexPrompts::btnChange() const
{
    return *ui_->btnChange;
}
QPushButton& frmMasterIndexPrompts::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
