/*
 * Ties the dialog's lists, grid and buttons to the logic, which holds the state: a handler calls
 * the logic, then refresh copies the result back into the widgets. The syncing_ flag is up while
 * refresh runs, so that text and focus changes it causes are not taken for the user's. An event
 * filter watches the focus of the two lists and of OK and Cancel, because leaving the filter name
 * box is what renames a filter. OK and Browse close the dialog only when the logic agrees.
 */
#include "desk/search/frmIndexFilter.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DialogHelp.h"
#include "platform/ui/MessageBox.h"

#include "desk/search/ui_frmIndexFilter.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 434;

} // namespace

frmIndexFilter::frmIndexFilter(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmIndexFilter>())
{
    ui_->setupUi(this);
    grid_ = std::make_unique<CriteriaGridHost>(*this, logic_.grid(), *ui_->grdCriteria,
                                               "edtSearchValue");
    grid_->view().focusAway = [this] { ui_->cbIndexFilter->setFocus(); };
    grid_->view().changed = [this] { refresh(); };
    logic_.owner = this;
    logic_.box = [this](const QString& text, int style, const QString& title) {
        return ui::MsgBox(text, style, title, this);
    };

    // activated comes only from a choice of the user's, so refresh setting the current entry does
    // not run this again.
    QObject::connect(ui_->cbIndex, &QComboBox::activated, this, guarded(this, [this](int entry) {
                         logic_.selectIndex(entry);
                         refresh();
                     }));
    QObject::connect(ui_->cbIndexFilter, &QComboBox::activated, this,
                     guarded(this, [this](int entry) {
                         logic_.selectFilter(entry);
                         refresh();
                     }));
    // Unlike activated, this signal also follows text set by code. typeFilterName drops the
    // selected entry, so text that refresh writes, or that the logic already holds, must not reach
    // it.
    QObject::connect(ui_->cbIndexFilter, &QComboBox::editTextChanged, this,
                     guarded(this, [this](const QString& text) {
                         if (!syncing_ && text != logic_.filterText()) logic_.typeFilterName(text);
                     }));
    for (QComboBox* list : {ui_->cbIndex, ui_->cbIndexFilter})
        list->installEventFilter(this);
    for (QPushButton* button : {ui_->btnOK, ui_->btnCancel})
        button->installEventFilter(this);
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnBrowse, this, [this] { btnBrowse_Click(); });
    onClicked(ui_->btnClear, this, [this] {
        logic_.grid().ClearValues();
        refresh();
    });
    onClicked(ui_->btnRemoveRow, this, [this] {
        logic_.grid().RemoveRow();
        refresh();
    });
    onClicked(ui_->btnDelete, this, [this] { btnDelete_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

frmIndexFilter::~frmIndexFilter() = default;

bool frmIndexFilter::Load()
{
    const bool loaded = logic_.Load();
    refresh();
    return loaded;
}

void frmIndexFilter::refresh()
{
    syncing_ = true;
    {
        const QSignalBlocker block(ui_->cbIndex);
        // The index list is refilled only when its count differs. The filter list below is
        // refilled each time, since a rename changes an entry but not the count.
        if (ui_->cbIndex->count() != logic_.indexEntries().size()) {
            ui_->cbIndex->clear();
            ui_->cbIndex->addItems(logic_.indexEntries());
        }
        ui_->cbIndex->setCurrentIndex(logic_.indexSelected());
    }
    {
        const QSignalBlocker block(ui_->cbIndexFilter);
        ui_->cbIndexFilter->clear();
        ui_->cbIndexFilter->addItems(logic_.filterEntries());
        ui_->cbIndexFilter->setCurrentIndex(logic_.filterSelected());
        // Set after the current entry, which overwrites the edit text: a name being typed has no
        // entry and would be blanked.
        ui_->cbIndexFilter->setEditText(logic_.filterText());
    }
    ui_->btnRemoveRow->setEnabled(logic_.grid().removeRowEnabled);
    grid_->refresh();
    syncing_ = false;
}

void frmIndexFilter::btnOK_Click()
{
    // The refresh below runs even when OK is refused, as the logic may have put an old name back
    // or opened the editor on a bad row.
    const bool hide = logic_.btnOK_Click();
    refresh();
    if (hide) accept();
}

void frmIndexFilter::btnBrowse_Click()
{
    const bool hide = logic_.btnBrowse_Click();
    refresh();
    if (hide) accept();
}

void frmIndexFilter::btnDelete_Click()
{
    logic_.btnDelete_Click();
    refresh();
}

void frmIndexFilter::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] { logic_.btnCancel_Click(); });
    QDialog::reject();
}

void frmIndexFilter::btnHelp_Click()
{
    logic_.otherControlActive();
    refresh();
    showDialogHelp(kHelpContext);
}

bool frmIndexFilter::eventFilter(QObject* watched, QEvent* event)
{
    return guarded(this, [&]() -> bool {
        if (!syncing_) {
            if (event->type() == QEvent::FocusIn) {
                if (watched == ui_->cbIndex || watched == ui_->cbIndexFilter)
                    logic_.listGotFocus();
                else
                    logic_.otherControlActive();
                // After the focus change is over: a failing value opens its editor, which takes
                // the focus itself.
                QTimer::singleShot(0, this, guarded(this, [this] { refresh(); }));
            } else if (event->type() == QEvent::FocusOut && watched == ui_->cbIndexFilter &&
                       static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                // A refused name brings the focus back to the box, queued because the focus is
                // still moving while this event is handled. Focus lost to a popup, such as the
                // box's own list, does not count as leaving it.
                if (!logic_.cbIndexFilter_LostFocus())
                    QTimer::singleShot(0, ui_->cbIndexFilter, guarded(this, [this] {
                                           refresh();
                                           ui_->cbIndexFilter->setFocus();
                                       }));
                else
                    QTimer::singleShot(0, this, guarded(this, [this] { refresh(); }));
            }
        }
        // The events are only observed; they still go on to their widget as usual.
        return QDialog::eventFilter(watched, event);
    })();
}

QComboBox& frmIndexFilter::cbIndex() const
{
    return *ui_->cbIndex;
}
QComboBox& frmIndexFilter::cbIndexFilter() const
{
    return *ui_->cbIndexFilter;
}
QTableWidget& frmIndexFilter::grdCriteria() const
{
    return *ui_->grdCriteria;
}
// The name must be the object name of a push button in this dialog, since the result is
// dereferenced.
QPushButton& frmIndexFilter::button(const char* name) const
{
    return *findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace desk
