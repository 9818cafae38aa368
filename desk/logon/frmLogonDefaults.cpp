/*
 * Edits a server's logon policy in a dialog, carrying out the answers that logic_ gives. setServer
 * has to come before Load, which fills the fields from the policy and disables OK and Apply. From
 * then on a typed number goes through fieldChanged, and an accepted one enables those two buttons.
 * Saving runs CheckLogonDefaults for empty fields, then ApplyLogonDefaults, which hands the
 * entries to the logic and shows what was stored. However the dialog ends, done releases the
 * policy and the server.
 */
#include "desk/logon/frmLogonDefaults.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/ShowBox.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include "desk/logon/ui_frmLogonDefaults.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace desk {

namespace {

using Logic = frmLogonDefaultsLogic;
using U = Ui::frmLogonDefaults;

// The text boxes of the numeric fields, in the logic's order.
constexpr QLineEdit* U::*kEdits[Logic::FieldCount] = {&U::edtPasswordMinLength, &U::edtExpiration,
                                                      &U::edtLogonAttempts, &U::edtIdleLogoff};

// Key 8 is Backspace, which has to pass or typed digits could not be erased.
bool isDigitKey(ui::KeyAscii key)
{
    return key == 8 || (key >= '0' && key <= '9');
}

} // namespace

frmLogonDefaults::frmLogonDefaults(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmLogonDefaults>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // A twip is 1/1440 inch, so at 96 dpi 855 twips make 57 pixels and the picture inside is drawn
    // at 57 * 2 / 3 = 38.
    const int picture = ui::twipsToPixels(855);
    ui_->picLogonDefaults->setFixedSize(picture, picture);
    ui_->picLogonDefaults->setPixmap(
        ui::stockPicture(QStringLiteral("Users")).pixmap(picture * 2 / 3, picture * 2 / 3));
    for (std::size_t i = 0; i < Logic::FieldCount; ++i) {
        QLineEdit* edit = this->edit(i);
        setBoxWidth(*edit, Logic::field(static_cast<Logic::Field>(i)).width);
        ui::installTextFilter(edit, ui::acceptKeysOnly(&isDigitKey));
        edit->installEventFilter(this);
        // textChanged also fires when the program sets a text, so filling the fields runs
        // fieldChanged too. The index is captured by value because the loop variable is gone by
        // then.
        connect(edit, &QLineEdit::textChanged, this, guarded(this, [this, i] { fieldChanged(i); }));
    }
    for (QCheckBox* box : {ui_->chkUseridAndPasswordDifferent, ui_->chkPasswordNeverExpires})
        onClicked(box, this, [this] { setButtons(true); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnApply, this, [this] { btnApply_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
frmLogonDefaults::~frmLogonDefaults() = default;

QLineEdit& frmLogonDefaults::edtPasswordMinLength() const
{
    return *ui_->edtPasswordMinLength;
}
QLineEdit& frmLogonDefaults::edtExpiration() const
{
    return *ui_->edtExpiration;
}
QLineEdit& frmLogonDefaults::edtLogonAttempts() const
{
    return *ui_->edtLogonAttempts;
}
QLineEdit& frmLogonDefaults::edtIdleLogoff() const
{
    return *ui_->edtIdleLogoff;
}
QLabel& frmLogonDefaults::lblIdleLogoff() const
{
    return *ui_->lblIdleLogoff;
}
QCheckBox& frmLogonDefaults::chkUseridAndPasswordDifferent() const
{
    return *ui_->chkUseridAndPasswordDifferent;
}
QCheckBox& frmLogonDefaults::chkPasswordNeverExpires() const
{
    return *ui_->chkPasswordNeverExpires;
}
QPushButton& frmLogonDefaults::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmLogonDefaults::btnApply() const
{
    return *ui_->btnApply;
}
QPushButton& frmLogonDefaults::btnCancel() const
{
    return *ui_->btnCancel;
}

void frmLogonDefaults::setButtons(bool enabled)
{
    ui_->btnOK->setEnabled(enabled);
    ui_->btnApply->setEnabled(enabled);
}

// The index is not checked: it must be below FieldCount.
QLineEdit* frmLogonDefaults::edit(std::size_t index) const
{
    return ui_.get()->*kEdits[index];
}

bool frmLogonDefaults::Load()
{
    const Logic::LoadAnswer answer = logic_.Load();
    if (!answer.show) {
        // The dialog is not on screen yet, so its parent owns this box. The reject that follows
        // reaches done, which drops the server: another Load needs setServer first.
        if (answer.box) showBox(*answer.box, parentWidget());
        QDialog::reject();
        return false;
    }
    if (answer.box) showBox(*answer.box, this);
    if (!answer.editable) {
        // Without the server's values there is nothing to edit or to put back: the fields
        // keep their place-holders and nothing can be saved.
        for (std::size_t i = 0; i < Logic::FieldCount; ++i)
            edit(i)->setEnabled(false);
        ui_->chkUseridAndPasswordDifferent->setEnabled(false);
        ui_->chkPasswordNeverExpires->setEnabled(false);
    } else {
        showValues(logic_.shown());
    }
    // Comes after the filling, so the dialog opens with nothing to save whatever the change
    // handlers did.
    setButtons(false);
    ui_->edtLogonAttempts->show();
    ui_->lblLogonAttempts->show();
    // Kept from the server and saved back unchanged, but not offered.
    ui_->edtIdleLogoff->hide();
    ui_->lblIdleLogoff->hide();
    return true;
}

// Pass what logic_.shown() gives: each text set here is compared with the policy the logic holds,
// and only a matching one counts as no change.
void frmLogonDefaults::showValues(const Logic::Entries& entries)
{
    for (std::size_t i = 0; i < Logic::FieldCount; ++i)
        showWhole(*edit(i), entries.texts[i]);
    ui_->chkUseridAndPasswordDifferent->setChecked(entries.userIdAndPasswordDifferent);
    ui_->chkPasswordNeverExpires->setChecked(entries.neverExpires);
}

// The hidden idle logoff field is read as well, which is how its value gets back into the save.
Logic::Entries frmLogonDefaults::entries() const
{
    Logic::Entries e;
    for (std::size_t i = 0; i < Logic::FieldCount; ++i)
        e.texts[i] = edit(i)->text();
    e.userIdAndPasswordDifferent = ui_->chkUseridAndPasswordDifferent->isChecked();
    e.neverExpires = ui_->chkPasswordNeverExpires->isChecked();
    return e;
}

// An empty text gets no answer, so a field can be cleared and retyped; the save catches it if it
// stays empty. An out-of-range number goes back to the policy's value, not to the previous typing:
// with a minimum length of 6 held, typing 9 breaks the range 3 - 8 and the field returns to 6.
void frmLogonDefaults::fieldChanged(std::size_t index)
{
    QLineEdit* box = edit(index);
    const Logic::ChangeAnswer answer =
        logic_.fieldChanged(static_cast<Logic::Field>(index), box->text());
    if (answer.enableButtons) setButtons(true);
    if (answer.box) showBox(*answer.box, this);
    if (answer.putBack) {
        // Setting the text back is a change of its own and is checked the same way.
        showWhole(*box, *answer.putBack);
        box->selectAll();
    }
}

bool frmLogonDefaults::CheckLogonDefaults()
{
    const auto empty = logic_.firstEmpty(entries());
    if (!empty) return true;
    ui::MsgBox(QStringLiteral("Field Requires Value"), ui::vbOKOnly, QString(), this);
    edit(*empty)->setFocus();
    return false;
}

bool frmLogonDefaults::ApplyLogonDefaults()
{
    if (!logic_.editable()) return false;
    const Logic::ApplyAnswer answer = logic_.Apply(entries(), askingOver(this));
    // The fields show the stored policy before the box announces it, and the focus moves only
    // after the box has closed. A cancelled save has an empty box text, so no box appears and the
    // edits stay.
    if (answer.show) showValues(*answer.show);
    if (!answer.box.text.isEmpty()) showBox(answer.box, this);
    if (answer.focus) edit(*answer.focus)->setFocus();
    if (answer.saved) setButtons(false);
    return answer.saved;
}

void frmLogonDefaults::btnOK_Click()
{
    // A save the server refused leaves the dialog open with the edits, so that they can be
    // corrected and saved again or given up with Cancel.
    if (CheckLogonDefaults() && ApplyLogonDefaults()) accept();
}

void frmLogonDefaults::btnApply_Click()
{
    if (CheckLogonDefaults()) (void)ApplyLogonDefaults();
}

// Accept and reject both end here. The release comes first, so the policy and server are already
// let go when QDialog signals that it finished.
void frmLogonDefaults::done(int result)
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] { logic_.release(); });
    QDialog::done(result);
}

bool frmLogonDefaults::eventFilter(QObject* watched, QEvent* event)
{
    return guarded(this, [&]() -> bool {
        // Entering a text box selects its whole text, however the focus came.
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        return QDialog::eventFilter(watched, event);
    })();
}

} // namespace desk
