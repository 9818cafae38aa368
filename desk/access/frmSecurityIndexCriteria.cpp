/*
 * Puts the criteria grid of one security index on screen and forwards its buttons to the logic,
 * redrawing the grid after each change. Clear and OK store into the index at once, as Remove Row
 * can, so leaving by Cancel or the close box goes through reject, which has the logic put the
 * opening criteria back. Whether Remove Row is available is held twice, as removeRowEnabled in the
 * logic's grid and as the button's own state, and the handlers here keep the two equal.
 */
#include "desk/access/frmSecurityIndexCriteria.h"

#include "desk/access/AccessDialogs.h"
#include "desk/access/AccessHelp.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/ShowBox.h"
#include "desk/common/UserOpeners.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include "desk/access/ui_frmSecurityIndexCriteria.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 524;
// The grid's design size and the buttons' width, in design twips.
constexpr double kGridWidth = 6135;
constexpr double kGridHeight = 2895;
constexpr double kButtonWidth = 1335;

} // namespace

frmSecurityIndexCriteria::frmSecurityIndexCriteria(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmSecurityIndexCriteria>())
{
    ui_->setupUi(this);
    fixedDialogFrame(*this, QStringLiteral("Security Index Criteria"));
    // Help is the cancel button: Esc shows the topic and leaves the dialog open.
    escapeShowsHelp(this, kHelpContext);
    // The host works on the grid inside logic_, which is declared before grid_ in the class and
    // therefore outlives it.
    grid_ = std::make_unique<CriteriaGridHost>(*this, logic_.grid(), *ui_->grdCriteria,
                                               "cbSecurityFields", ValueEditor::List);
    layOut();
    CriteriaGridView& view = grid_->view();
    view.fitRowsToEditors();
    // Moving the focus to OK also triggers the event filter below, which disables Remove Row.
    view.focusAway = [this] { ui_->btnOK->setFocus(); };
    view.changed = [this] { ui_->btnRemoveRow->setEnabled(logic_.grid().removeRowEnabled); };
    // Remove Row acts on the grid's current row: it goes dark when the focus moves to OK or
    // Cancel.
    for (QPushButton* button : {ui_->btnOK, ui_->btnCancel})
        button->installEventFilter(this);
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnClear, this, [this] { btnClear_Click(); });
    onClicked(ui_->btnRemoveRow, this, [this] { btnRemoveRow_Click(); });
    onClicked(ui_->btnSecurityFields, this, [this] { btnSecurityFields_Click(); });
    onClicked(ui_->btnHelp, this, [this] { showHelpTopic(this, kHelpContext); });
}

frmSecurityIndexCriteria::~frmSecurityIndexCriteria() = default;

void frmSecurityIndexCriteria::layOut()
{
    ui_->grdCriteria->setFixedSize(ui::designTwipsToPixelsX(kGridWidth),
                                   ui::designTwipsToPixelsY(kGridHeight));
    for (QPushButton* button : {ui_->btnOK, ui_->btnCancel, ui_->btnClear, ui_->btnRemoveRow,
                                ui_->btnSecurityFields, ui_->btnHelp})
        button->setFixedWidth(ui::designTwipsToPixelsX(kButtonWidth));
}

bool frmSecurityIndexCriteria::Load()
{
    // An empty result means the opening failed and the dialog must not be shown. The parent is
    // passed because this dialog is not visible yet.
    const auto o = openedBy(parentWidget(), [this] { return logic_.Load(); });
    if (!o) return false;
    ui_->lblReport->setText(o->report);
    ui_->lblIndex->setText(o->indexName);
    ui_->lblOwnerLabel->setText(o->ownerLabel);
    ui_->lblOwner->setText(o->owner);
    // The logic's Load has filled only its own grid; this brings the rows into the widget.
    refresh();
    return true;
}

void frmSecurityIndexCriteria::refresh()
{
    grid_->refresh();
    ui_->btnRemoveRow->setEnabled(logic_.grid().removeRowEnabled);
}

void frmSecurityIndexCriteria::showFailure(const std::optional<ui::MessageBoxRequest>& failure)
{
    // The grid is redrawn first, so that the user sees its present state behind the box; it is
    // also redrawn when there was no failure.
    refresh();
    if (failure) showBox(*failure, this);
}

void frmSecurityIndexCriteria::btnOK_Click()
{
    const auto failure = logic_.OK();
    showFailure(failure);
    // A refused store leaves the dialog open with its grid, so the user can correct it or cancel.
    if (!failure) accept();
}

void frmSecurityIndexCriteria::btnClear_Click()
{
    showFailure(logic_.Clear());
}

void frmSecurityIndexCriteria::btnRemoveRow_Click()
{
    showFailure(logic_.RemoveRow());
}

void frmSecurityIndexCriteria::btnSecurityFields_Click()
{
    // The event filter watches just OK and Cancel, so this button has to disable Remove Row
    // itself.
    logic_.grid().removeRowEnabled = false;
    ui_->btnRemoveRow->setEnabled(false);
    const SecurityIndexOwner& owner = logic_.owner();
    // The names are read again only when the values dialog returns true. If that reading fails,
    // the logic has emptied the value list, and the refresh below runs in either case.
    if (securityFieldValuesDialog()(this, logic_.server(),
                                    owner.isGroup() ? FieldValueOwner::PageAccessGroup
                                                    : FieldValueOwner::User,
                                    owner.name()))
        if (const auto failure = logic_.LoadSecurityFieldNames()) showBox(*failure, this);
    refresh();
}

void frmSecurityIndexCriteria::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] {
        // Cancel stores the opening criteria again only if something was stored since the dialog
        // opened; otherwise it just clears Ok. A box here means that the index did not take them
        // back.
        if (const auto failure = logic_.Cancel()) showBox(*failure, this);
    });
    QDialog::reject();
}

bool frmSecurityIndexCriteria::eventFilter(QObject* watched, QEvent* event)
{
    // guarded returns a callable, which is invoked on the spot.
    return guarded(this, [&]() -> bool {
        if (event->type() == QEvent::FocusIn) {
            logic_.grid().removeRowEnabled = false;
            ui_->btnRemoveRow->setEnabled(false);
        }
        // The base class's answer is passed on so that the button still receives the event;
        // returning true would swallow its focus change.
        return QDialog::eventFilter(watched, event);
    })();
}

QTableWidget& frmSecurityIndexCriteria::grdCriteria() const
{
    return *ui_->grdCriteria;
}
QPushButton& frmSecurityIndexCriteria::btnRemoveRow() const
{
    return *ui_->btnRemoveRow;
}

} // namespace desk
