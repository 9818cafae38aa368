/*
 * Moves search settings between a form and logic_: Load fills the widgets from it, and Find hands
 * their values back to be checked. A refused search leaves the dialog open at the column box at
 * fault, while an accepted one closes it with Accepted. Leaving without a search goes through
 * reject, which lets the logic clean up first. The constructor fills in no settings, so Load has
 * to be called for the stored ones to appear.
 */
#include "desk/reportwin/frmTextSearch.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/Common.h"
#include "desk/common/DialogHelp.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MessageBox.h"

#include "desk/reportwin/ui_frmTextSearch.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 433;

} // namespace

// The dialog installs itself as event filter on the three text boxes, which is how their focus
// events reach eventFilter below.
frmTextSearch::frmTextSearch(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmTextSearch>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    for (QLineEdit* column : {ui_->edtStartColumn, ui_->edtColumnLength})
        ui::installTextFilter(
            column, ui::acceptKeysOnly([](ui::KeyAscii key) { return Common::IsDecimalKey(key); }));
    for (QLineEdit* box : {ui_->edtSearchText, ui_->edtStartColumn, ui_->edtColumnLength})
        box->installEventFilter(this);
    onClicked(ui_->chkColumnSearch, this, [this] { chkColumnSearch_Click(); });
    onClicked(ui_->btnFind, this, [this] { btnFind_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

frmTextSearch::~frmTextSearch() = default;

void frmTextSearch::Load()
{
    const TextSearchFields fields = logic_.Load();
    ui_->edtSearchText->setText(fields.searchText);
    ui_->chkMatchCase->setChecked(fields.matchCase);
    ui_->chkColumnSearch->setChecked(fields.columnSearch);
    ui_->edtStartColumn->setText(fields.startColumn);
    ui_->edtColumnLength->setText(fields.columnLength);
    (fields.backward ? ui_->optBackward : ui_->optForward)->setChecked(true);
    // Called directly so that the column rows match the loaded check box without waiting for a
    // click.
    chkColumnSearch_Click();
}

// Changes only whether the rows are enabled. Their text stays, and btnFind_Click passes it on even
// when column search is off, together with the state of the check box.
void frmTextSearch::chkColumnSearch_Click()
{
    const bool on = frmTextSearchLogic::columnRowsEnabled(ui_->chkColumnSearch->isChecked());
    for (QWidget* row : std::initializer_list<QWidget*>{ui_->lblStartColumn, ui_->lblColumnLength,
                                                        ui_->edtStartColumn, ui_->edtColumnLength})
        row->setEnabled(on);
}

void frmTextSearch::btnFind_Click()
{
    const auto refused =
        logic_.Find({ui_->edtSearchText->text(), ui_->chkMatchCase->isChecked(),
                     ui_->chkColumnSearch->isChecked(), ui_->edtStartColumn->text(),
                     ui_->edtColumnLength->text(), ui_->optBackward->isChecked()});
    if (refused) {
        (void)ui::MsgBox(refused->message, ui::vbOKOnly + ui::vbExclamation, QString(), this);
        // Any value other than StartColumn leads to the length box, so a further ColumnBox value
        // would need its own case here.
        QLineEdit* box = refused->box == frmTextSearchLogic::ColumnBox::StartColumn
                             ? ui_->edtStartColumn
                             : ui_->edtColumnLength;
        box->setFocus();
        // Selected explicitly because setFocus on a box that already has the focus sends no
        // FocusIn, and eventFilter would then select nothing.
        box->selectAll();
        return;
    }
    // Closes through accept, not reject, so logic_.Cancel does not run after a successful Find.
    accept();
}

void frmTextSearch::btnCancel_Click()
{
    reject();
}

// Qt also calls this for Escape and for the window's close button, so the cleanup belongs here and
// not in btnCancel_Click, which would miss both.
void frmTextSearch::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] { logic_.Cancel(); });
    QDialog::reject();
}

void frmTextSearch::btnHelp_Click()
{
    showDialogHelp(kHelpContext);
}

// Entering a box selects its whole text, also when it is entered by the mouse.
bool frmTextSearch::eventFilter(QObject* watched, QEvent* event)
{
    return guarded(this, [&]() -> bool {
        // The selection waits for the next pass of the event loop, since the mouse press that gave
        // the focus is still to be handled and would clear it by placing the cursor. With box as
        // the timer's context, the call is dropped if the box is destroyed first. The event itself
        // is passed on, not consumed.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return QDialog::eventFilter(watched, event);
    })();
}

QLineEdit& frmTextSearch::edtSearchText() const
{
    return *ui_->edtSearchText;
}
QCheckBox& frmTextSearch::chkMatchCase() const
{
    return *ui_->chkMatchCase;
}
QCheckBox& frmTextSearch::chkColumnSearch() const
{
    return *ui_->chkColumnSearch;
}
QRadioButton& frmTextSearch::optBackward() const
{
    return *ui_->optBackward;
}
QRadioButton& frmTextSearch::optForward() const
{
    return *ui_->optForward;
}
QLineEdit& frmTextSearch::edtStartColumn() const
{
    return *ui_->edtStartColumn;
}
QLineEdit& frmTextSearch::edtColumnLength() const
{
    return *ui_->edtColumnLength;
}
QPushButton& frmTextSearch::btnFind() const
{
    return *ui_->btnFind;
}
QPushButton& frmTextSearch::btnCancel() const
{
    return *ui_->btnCancel;
}
QPushButton& frmTextSearch::btnHelp() const
{
    return *ui_->btnHelp;
}

} // namespace desk
