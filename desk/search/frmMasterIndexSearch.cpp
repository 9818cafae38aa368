/*
 * Connects the dialog's widgets to the logic object, which keeps the state and makes the
 * decisions. A click or a choice goes to logic_, and refresh() then copies the logic's state back
 * into the widgets. The logic needs its server and master index before Load() is called. Browse
 * leads from a prepared search through the modal key browse to a versions window, which versions_
 * follows until it is deleted.
 */
#include "desk/search/frmMasterIndexSearch.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DialogHelp.h"
#include "desk/search/frmMasterIndexBrowse.h"
#include "desk/search/frmMasterIndexVersion.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Twips.h"

#include "desk/search/ui_frmMasterIndexSearch.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 310;
// The design, in design twips: the grid 5295 x 2565; the buttons in a column, each
// 1215 x 375, 105 right of the grid.
constexpr double kGridWidth = 5295;
constexpr double kGridHeight = 2565;
constexpr double kButtonWidth = 1215;
constexpr double kButtonHeight = 375;
constexpr double kGap = 105;
// The grid's columns Field, OP and Boolean; Value takes the rest.
constexpr double kFieldWidth = 1400;
constexpr double kOperatorWidth = 700;
// Together the three take 2900 of the grid's 5295 twips, which leaves 2395 for Value before any
// frame or scroll bar.
constexpr double kBooleanWidth = 800;

} // namespace

frmMasterIndexSearch::frmMasterIndexSearch(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmMasterIndexSearch>())
{
    ui_->setupUi(this);
    // The host takes the form's grid widget and the logic's grid, so it is made after setupUi().
    // grid_ is declared after logic_ and is therefore destroyed before it.
    grid_ = std::make_unique<CriteriaGridHost>(*this, logic_.grid(), *ui_->grdCriteria,
                                               "edtSearchValue");
    layOut();
    CriteriaGridView& view = grid_->view();
    view.setFixedColumns(kFieldWidth, kOperatorWidth, kBooleanWidth);
    view.focusAway = [this] {
        // Sent on once: the next time the grid is reached it keeps the focus.
        logic_.commandRun();
        ui_->cbMasterIndexFilter->setFocus();
    };
    view.gotFocus = [this](bool byMouse) { logic_.gridGotFocus(byMouse); };
    view.changed = [this] { refresh(); };
    // Replaces the logic's ownerless box, so that its messages open over this dialog.
    logic_.box = [this](const QString& text, int style, const QString& title) {
        return ui::MsgBox(text, style, title, this);
    };

    // activated comes from the user's choice, not from setCurrentIndex(). The refresh is needed
    // because one choice can add a filter, drop another and move the selected entry.
    connect(ui_->cbMasterIndexFilter, &QComboBox::activated, this, guarded(this, [this](int entry) {
                logic_.selectFilter(entry);
                refresh();
            }));
    onClicked(ui_->btnBrowse, this, [this] { btnBrowse_Click(); });
    onClicked(ui_->btnClear, this, [this] {
        logic_.btnClear_Click();
        refresh();
    });
    onClicked(ui_->btnRemoveRow, this, [this] {
        logic_.btnRemoveRow_Click();
        refresh();
    });
    onClicked(ui_->btnDeleteFilter, this, [this] {
        logic_.btnDeleteFilter_Click();
        refresh();
    });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
frmMasterIndexSearch::~frmMasterIndexSearch() = default;

void frmMasterIndexSearch::layOut()
{
    using ui::designTwipsToPixelsX;
    using ui::designTwipsToPixelsY;
    ui_->layoutMain->setSpacing(designTwipsToPixelsX(kGap));
    ui_->grdCriteria->setFixedSize(designTwipsToPixelsX(kGridWidth),
                                   designTwipsToPixelsY(kGridHeight));
    ui_->lblMultiFieldlNotice->setFixedWidth(designTwipsToPixelsX(kGridWidth));
    for (QPushButton* button : {ui_->btnOK, ui_->btnBrowse, ui_->btnClear, ui_->btnRemoveRow,
                                ui_->btnDeleteFilter, ui_->btnCancel, ui_->btnHelp})
        button->setFixedSize(designTwipsToPixelsX(kButtonWidth),
                             designTwipsToPixelsY(kButtonHeight));
    grid_->view().fitRowsToEditors();
    // A hidden widget takes no room in its layout, so this comes before Load() fixes the dialog's
    // size.
    ui_->btnOK->hide();
}

bool frmMasterIndexSearch::Load()
{
    const bool loaded = logic_.Load();
    if (loaded) refresh();
    // The dialog opens in the grid, whose first focus opens the value of its first row: what
    // the user types at once is the value searched.
    ui_->grdCriteria->setFocus();
    // The size is fixed only after refresh() has shown or hidden the notice label, which changes
    // the room the layout asks for.
    layout()->activate();
    setFixedSize(sizeHint());
    return loaded;
}

void frmMasterIndexSearch::refresh()
{
    ui_->lblMasterIndexName->setText(logic_.masterIndexName());
    ui_->lblMultiFieldlNotice->setVisible(logic_.noticeVisible());
    {
        // Emptying and refilling the list moves its current index by itself, and no listener may
        // take that for a choice. The index is then set explicitly; -1 leaves nothing chosen.
        const QSignalBlocker block(ui_->cbMasterIndexFilter);
        ui_->cbMasterIndexFilter->clear();
        ui_->cbMasterIndexFilter->addItems(logic_.filterEntries());
        ui_->cbMasterIndexFilter->setCurrentIndex(logic_.filterSelected());
    }
    ui_->btnRemoveRow->setEnabled(logic_.removeRowEnabled());
    grid_->refresh();
    // The request for focus is used up here, so a later refresh does not pull the focus back to
    // the grid.
    if (std::exchange(logic_.focusGrid, false)) ui_->grdCriteria->setFocus();
}

void frmMasterIndexSearch::btnBrowse_Click()
{
    const bool matches = logic_.prepareBrowse();
    // Comes before the early return because a refused value has moved the current cell and asked
    // for the focus.
    refresh();
    if (!matches) return;
    frmMasterIndexBrowse browse(this);
    browse.logic().setServer(logic_.server());
    browse.logic().setMasterIndex(logic_.definition());
    browse.logic().setSearchCollection(logic_.searchCriteria());
    if (browse.Load()) ui::runModal(browse);
    if (!browse.logic().Ok()) return;
    auto* versions = new frmMasterIndexVersion(this);
    // The window frees itself when it closes; versions_ is a QPointer, so it then turns null
    // instead of dangling.
    versions->setAttribute(Qt::WA_DeleteOnClose);
    frmMasterIndexVersionLogic& opened = versions->logic();
    opened.setServer(logic_.server());
    opened.setMasterIndex(logic_.definition());
    opened.setSearchKey(browse.logic().SearchKey());
    // A window that cannot list (an input missing) closes at once, and the search stays.
    if (!versions->Load()) {
        delete versions;
        return;
    }
    versions->setParentDialog(this);
    versions_ = versions;
    hide();
    versions->show();
}

void frmMasterIndexSearch::btnHelp_Click()
{
    logic_.commandRun();
    showDialogHelp(kHelpContext);
}

void frmMasterIndexSearch::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] {
        logic_.commandRun();
        // Null when Browse opened no window or the window has since been deleted.
        if (frmMasterIndexVersion* versions = versions_.data()) {
            // Going with this dialog, it has nothing to show again.
            versions->setParentDialog(nullptr);
            versions->close();
        }
    });
    QDialog::reject();
}

QComboBox& frmMasterIndexSearch::cbMasterIndexFilter() const
{
    return *ui_->cbMasterIndexFilter;
}
QTableWidget& frmMasterIndexSearch::grdCriteria() const
{
    return *ui_->grdCriteria;
}
QLabel& frmMasterIndexSearch::label(const char* name) const
{
    return *findChild<QLabel*>(QString::fromLatin1(name));
}
QPushButton& frmMasterIndexSearch::button(const char* name) const
{
    return *findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace desk
