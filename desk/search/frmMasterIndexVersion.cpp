/*
 * Shows the versions that carry one master index key and passes the user's choices to the logic
 * object, which holds the rows. The list is filled from those rows in order, so an item's position
 * serves as its row number in calls to the logic. Opening, printing and mailing first compare the
 * chosen rows with the server; if they have changed, the logic reads the hits again and the list
 * is refilled through a callback. Load comes after the server, index and key are set on the logic.
 */
#include "desk/search/frmMasterIndexVersion.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/common/DialogHelp.h"
#include "desk/search/MailSelectedVersions.h"
#include "desk/search/PrintSelectedVersions.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include "desk/search/ui_frmMasterIndexVersion.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 314;
// The list's design size, in design twips, in a window of 7815 x 6120.
constexpr double kListWidth = 7575;
constexpr double kListHeight = 5295;

} // namespace

frmMasterIndexVersion::frmMasterIndexVersion(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmMasterIndexVersion>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The size is set before the columns are measured, because the widening below starts from this
    // width.
    ui_->lvReportVersions->setFixedSize(ui::designTwipsToPixelsX(kListWidth),
                                        ui::designTwipsToPixelsY(kListHeight));
    // The logic copies this function into the page callbacks of its result rows, so those
    // callbacks must not run once the window is gone.
    logic_.box = [this](const QString& text, int style) {
        return ui::MsgBox(text, style, QString(), this);
    };
    logic_.listRead = [this] { fillList(); };
    QTreeWidget& list = *ui_->lvReportVersions;
    // Before it is filled each column is as wide as its header's text, and the list as wide
    // as its columns (beside a scroll bar) where the design is narrower.
    for (int column = 0; column < list.columnCount(); ++column)
        list.header()->resizeSection(
            column, ui::widthFittingHeader(*list.header(), column, list.columnWidth(column)));
    // For example, columns of 560 pixels, a frame of 1 and a scroll bar of 17 need 579: a list of
    // 505 grows to 579, one of 600 stays.
    list.setFixedWidth(std::max(
        list.width(), list.header()->length() + 2 * list.frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list)));
    selectCurrentRow(list);
    // OK depends on both focus and selection, and either can change without the other, so both
    // signals lead to the same check.
    connect(&list, &QTreeWidget::itemSelectionChanged, this,
            guarded(this, [this] { lvReportVersions_Click(); }));
    connect(&list, &QTreeWidget::currentItemChanged, this,
            guarded(this, [this] { lvReportVersions_Click(); }));
    connect(&list, &QTreeWidget::itemDoubleClicked, this, guarded(this, [this] { btnOK_Click(); }));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    // However the window closes (Cancel, Esc, its close box), the search comes back.
    connect(this, &QDialog::finished, this, guarded(this, [this] {
                // Parent_ turns null by itself if the search dialog was destroyed first.
                if (Parent_) Parent_->show();
            }));
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
    onClicked(ui_->PrintBtn, this, [this] { PrintBtn_Click(); });
    onClicked(ui_->EmailBtn, this, [this] { EmailBtn_Click(); });
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
frmMasterIndexVersion::~frmMasterIndexVersion() = default;

// True does not promise rows: a server without a connection gives an empty list, and a read that
// broke off gives the hits before the failure.
bool frmMasterIndexVersion::Load()
{
    if (!logic_.Load()) return false;
    fillList();
    return true;
}

void frmMasterIndexVersion::fillList()
{
    QTreeWidget& list = *ui_->lvReportVersions;
    // This deletes the items, so no item pointer may be kept across a refill.
    list.clear();
    for (const QStringList& row : logic_.rows())
        (void)new QTreeWidgetItem(&list, row);
    for (int column = 0; column < list.columnCount(); ++column)
        list.resizeColumnToContents(column);
    if (list.topLevelItemCount() > 0) {
        list.setCurrentItem(list.topLevelItem(0));
        list.topLevelItem(0)->setSelected(true);
    }
    // An empty list may send no signal, so OK is set here directly.
    lvReportVersions_Click();
}

void frmMasterIndexVersion::lvReportVersions_Click()
{
    // With rows 1 and 3 selected and the focus on row 2, OK is disabled.
    const QTreeWidgetItem* focused = ui_->lvReportVersions->currentItem();
    ui_->btnOK->setEnabled(focused && focused->isSelected());
}

void frmMasterIndexVersion::btnOK_Click()
{
    QTreeWidget& list = *ui_->lvReportVersions;
    QTreeWidgetItem* focused = list.currentItem();
    if (!focused || !focused->isSelected()) return;
    // The row number is passed, not the item, since Open may refill the list and delete the item.
    logic_.Open(list.indexOfTopLevelItem(focused));
}

// Walking from the top gives ascending row numbers whatever the order of the clicks: rows 2 and 0
// give {0, 2}.
std::vector<std::int32_t> frmMasterIndexVersion::selectedIndexes() const
{
    const QTreeWidget& list = *ui_->lvReportVersions;
    std::vector<std::int32_t> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->isSelected()) rows.push_back(i);
    return rows;
}

// After false the list may have been refilled with its first row selected, so callers must stop
// and not read the selection again.
bool frmMasterIndexVersion::selectedStillListed()
{
    return logic_.stillListed(selectedIndexes(), [this](const ResultRow& row) {
        ui::MsgBox(cannotOpenText(row), ui::vbOKOnly, QString(), this);
    });
}

void frmMasterIndexVersion::PrintBtn_Click()
{
    // Checked once the options are chosen, as the main window does: a version moved and
    // archived again while the dialog was open must not be printed in place of the chosen.
    PrintSelectedVersions(
        [this]() -> std::optional<std::vector<ResultRow>> {
            if (!selectedStillListed()) return std::nullopt;
            return logic_.resultRows(selectedIndexes());
        },
        logic_.server(), this);
}

void frmMasterIndexVersion::EmailBtn_Click()
{
    // The server is tested first because it is dereferenced below.
    if (!logic_.server() || !selectedStillListed()) return;
    MailSelectedVersions(logic_.resultRows(selectedIndexes()), *logic_.server(), kUnableToSendEmail,
                         this);
}

void frmMasterIndexVersion::btnHelp_Click()
{
    showDialogHelp(kHelpContext);
}

QTreeWidget& frmMasterIndexVersion::lvReportVersions() const
{
    return *ui_->lvReportVersions;
}

// The name must be the object name of a push button in this window, such as btnOK, because the
// result is dereferenced.
QPushButton& frmMasterIndexVersion::button(const char* name) const
{
    return *findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace desk
