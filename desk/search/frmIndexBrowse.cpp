/*
 * Shows the rows the logic has read in a tree list and hands the user's choice back to it. Load
 * must succeed before the window is shown, since it fills and sizes the list from the logic's
 * headers and rows. Selecting a row decides whether OK is enabled; OK and a double-click both end
 * in btnOK_Click, which closes the window only when the logic takes the row. Cancelling goes
 * through reject, which clears the logic's answer first.
 */
#include "desk/search/frmIndexBrowse.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/common/DialogHelp.h"
#include "platform/ui/MessageBox.h"

#include "desk/search/ui_frmIndexBrowse.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 460;

} // namespace

frmIndexBrowse::frmIndexBrowse(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmIndexBrowse>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    logic_.box = [this](const QString& text, int style) {
        return ui::MsgBox(text, style, QString(), parentWidget());
    };
    // The values are read before the browse shows: their progress shows over its owner.
    logic_.setOwner(owner);
    // OK follows the selection, whether the mouse or the keyboard made it.
    selectCurrentRow(*ui_->lvIndexValues);
    QObject::connect(ui_->lvIndexValues, &QTreeWidget::itemSelectionChanged, this,
                     guarded(this, [this] { lvIndexValues_Click(); }));
    QObject::connect(ui_->lvIndexValues, &QTreeWidget::itemDoubleClicked, this,
                     guarded(this, [this] { btnOK_Click(); }));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

frmIndexBrowse::~frmIndexBrowse() = default;

bool frmIndexBrowse::Load()
{
    if (!logic_.Load()) return false;
    QTreeWidget& list = *ui_->lvIndexValues;
    const QStringList& headers = logic_.headers();
    list.setColumnCount(static_cast<int>(headers.size()));
    list.setHeaderLabels(headers);
    // One width a column, as many as there are fields.
    const QFontMetrics metrics = list.fontMetrics();
    // A column starts at the width of its header and grows to its widest text.
    std::vector<int> widths;
    for (const QString& header : headers)
        widths.push_back(metrics.horizontalAdvance(header));
    for (const IndexValueRow& row : logic_.rows()) {
        // Items keep the order of the logic's rows: btnOK_Click turns an item's place in the list
        // into the row index that pick expects, so sorting or skipping rows here would pick
        // another value.
        auto* item = new QTreeWidgetItem(&list, row.texts);
        item->setData(0, Qt::UserRole, row.offset);
        for (std::size_t k = 0; k < widths.size() && k < static_cast<std::size_t>(row.texts.size());
             ++k)
            widths[k] =
                std::max(widths[k], metrics.horizontalAdvance(row.texts[static_cast<int>(k)]));
    }
    // The window widens and narrows with the list; its height stays as designed.
    setFixedHeight(sizeHint().height());
    // A lone column fills the list; with several, stretching the last would override the width
    // measured for it.
    if (widths.size() == 1) {
        list.header()->setStretchLastSection(true);
    } else {
        list.header()->setStretchLastSection(false);
        for (std::size_t k = 0; k < widths.size(); ++k)
            list.setColumnWidth(static_cast<int>(k), widths[k]);
    }
    return true;
}

void frmIndexBrowse::lvIndexValues_Click()
{
    const QTreeWidgetItem* current = ui_->lvIndexValues->currentItem();
    if (current) ui_->btnOK->setEnabled(current->isSelected());
}

void frmIndexBrowse::btnOK_Click()
{
    const QTreeWidget& list = *ui_->lvIndexValues;
    QTreeWidgetItem* current = list.currentItem();
    // With no current item the row is -1, which pick refuses. A current item can also be
    // unselected, so its selection is passed along.
    const int row = current ? list.indexOfTopLevelItem(current) : -1;
    if (logic_.pick(row, current && current->isSelected())) accept();
}

// Escape and the title bar's close button also arrive here through QDialog, so they cancel the
// logic just as btnCancel does.
void frmIndexBrowse::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] { logic_.Cancel(); });
    QDialog::reject();
}

void frmIndexBrowse::btnHelp_Click()
{
    showDialogHelp(kHelpContext);
}

QTreeWidget& frmIndexBrowse::lvIndexValues() const
{
    return *ui_->lvIndexValues;
}
QPushButton& frmIndexBrowse::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmIndexBrowse::btnCancel() const
{
    return *ui_->btnCancel;
}
QPushButton& frmIndexBrowse::btnHelp() const
{
    return *ui_->btnHelp;
}

} // namespace desk
