/*
 * Puts the logic's current page of keys into a tree list and turns the user's clicks into calls on
 * that logic. Load fills the columns and the first page, and each page button runs a logic command
 * through page(), which either redraws the list or closes the dialog. The list is rebuilt from the
 * logic's rows in the same order, so an item's position in the list is also its row number in the
 * logic, which is how the key picked is found.
 */
#include "desk/search/frmMasterIndexBrowse.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/common/DialogHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include "desk/search/ui_frmMasterIndexBrowse.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 313;
// The list's design size, in design twips: a third of its width a column.
constexpr double kListWidth = 7215;
constexpr double kListHeight = 4335;

} // namespace

frmMasterIndexBrowse::frmMasterIndexBrowse(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmMasterIndexBrowse>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui_->lvIndexValues->setFixedSize(ui::designTwipsToPixelsX(kListWidth),
                                     ui::designTwipsToPixelsY(kListHeight));
    // Replaces the logic's default box so that its messages are owned by this dialog.
    logic_.box = [this](const QString& text, int style) {
        return ui::MsgBox(text, style, QString(), this);
    };
    // OK follows the selection, whether the mouse or the keyboard made it.
    selectCurrentRow(*ui_->lvIndexValues);
    connect(ui_->lvIndexValues, &QTreeWidget::itemSelectionChanged, this,
            guarded(this, [this] { lvIndexValues_Click(); }));
    connect(ui_->lvIndexValues, &QTreeWidget::itemDoubleClicked, this,
            guarded(this, [this] { btnOK_Click(); }));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
    onClicked(ui_->btnFirstPage, this, [this] { page(&frmMasterIndexBrowseLogic::FirstPage); });
    onClicked(ui_->btnPrevPage, this, [this] { page(&frmMasterIndexBrowseLogic::PrevPage); });
    onClicked(ui_->btnNextPage, this, [this] { page(&frmMasterIndexBrowseLogic::NextPage); });
    onClicked(ui_->btnLastPage, this, [this] { page(&frmMasterIndexBrowseLogic::LastPage); });
}

// Defined here, where the Ui class is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
frmMasterIndexBrowse::~frmMasterIndexBrowse() = default;

bool frmMasterIndexBrowse::Load()
{
    if (!logic_.Load()) return false;
    QTreeWidget& list = *ui_->lvIndexValues;
    list.setColumnCount(static_cast<int>(logic_.headers().size()));
    list.setHeaderLabels(logic_.headers());
    // Without this the last column would stretch over the remaining width instead of keeping its
    // third: two fields leave a third blank, four run past the edge.
    list.header()->setStretchLastSection(false);
    const int width = static_cast<int>(std::lround(list.width() / 3.0));
    for (int column = 0; column < list.columnCount(); ++column)
        list.setColumnWidth(column, width);
    showPage();
    // Sets OK's first state from the selection, without waiting for a selection change.
    lvIndexValues_Click();
    return true;
}

void frmMasterIndexBrowse::showPage()
{
    QTreeWidget& list = *ui_->lvIndexValues;
    list.clear();
    for (const MasterKeyRow& row : logic_.rows()) {
        auto* item = new QTreeWidgetItem(&list, row.texts);
        item->setData(0, Qt::UserRole, row.tag);
    }
    const auto& buttons = logic_.buttons();
    ui_->btnFirstPage->setEnabled(buttons.first);
    ui_->btnPrevPage->setEnabled(buttons.prev);
    ui_->btnNextPage->setEnabled(buttons.next);
    ui_->btnLastPage->setEnabled(buttons.last);
    // During Load the dialog is not shown yet, so only later pages move the focus from the button
    // to the list.
    if (list.isVisible()) list.setFocus();
}

void frmMasterIndexBrowse::page(bool (frmMasterIndexBrowseLogic::*command)())
{
    // False means the logic has shown its box and cannot go on. A step that merely failed returns
    // true, and the redraw then shows the same rows with the buttons' current states.
    if (!(logic_.*command)()) {
        reject();
        return;
    }
    showPage();
}

void frmMasterIndexBrowse::lvIndexValues_Click()
{
    ui_->btnOK->setEnabled(!ui_->lvIndexValues->selectedItems().isEmpty());
}

// A double-click comes here too. With nothing selected the row is -1, which pick refuses, so the
// dialog stays open.
void frmMasterIndexBrowse::btnOK_Click()
{
    const QList<QTreeWidgetItem*> selected = ui_->lvIndexValues->selectedItems();
    const int row =
        selected.isEmpty() ? -1 : ui_->lvIndexValues->indexOfTopLevelItem(selected.front());
    if (logic_.pick(row)) accept();
}

void frmMasterIndexBrowse::btnHelp_Click()
{
    showDialogHelp(kHelpContext);
}

QTreeWidget& frmMasterIndexBrowse::lvIndexValues() const
{
    return *ui_->lvIndexValues;
}

// The name must be the object name of one of the dialog's push buttons, because the pointer found
// is dereferenced directly.
QPushButton& frmMasterIndexBrowse::button(const char* name) const
{
    return *findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace desk
