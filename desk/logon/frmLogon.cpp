/*
 * Runs the logon dialog: it moves texts between the widgets and logic_, which decides what they
 * mean. Load fills the fields and must succeed before the dialog is run. A click on the log-on
 * button sends the texts to logic_, and carryOut applies the answer to the fields, focus, button
 * and message, closing the dialog once logged on. When the password has expired, the same dialog
 * stays open with two more rows.
 */
#include "desk/logon/frmLogon.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

#include "desk/logon/ui_frmLogon.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace desk {

namespace {

QFont fieldFont(QFont font)
{
    // The font arrives by value, so the dialog's own font stays as it is.
    font.setFamily(QStringLiteral("MS Sans Serif"));
    // Designer files take whole points only.
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

} // namespace

frmLogon::frmLogon(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::frmLogon>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtUserID, boxWidth(widths::UserId));
    setBoxWidth(*ui_->edtPassword, boxWidth(widths::Password));
    setBoxWidth(*ui_->edtNewPassword, boxWidth(widths::Password));
    setBoxWidth(*ui_->edtConfirmPassword, boxWidth(widths::Password));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The server's picture stands as tall as six lines of the dialog's text.
    const int picture = 6 * fontMetrics().height();
    // With a line height of 16 pixels the picture is 96 pixels square at most.
    ui_->picLogon->setPixmap(ui::stockPicture(QStringLiteral("Server")).pixmap(picture, picture));

    const QFont font = fieldFont(this->font());
    for (QWidget* w :
         {static_cast<QWidget*>(ui_->lblServerCaption), static_cast<QWidget*>(ui_->lblServer),
          static_cast<QWidget*>(ui_->lblUserID), static_cast<QWidget*>(ui_->lblPassword),
          static_cast<QWidget*>(ui_->lblNewPassword),
          static_cast<QWidget*>(ui_->lblConfirmPassword)})
        w->setFont(font);
    for (const LogonField which : {LogonField::UserID, LogonField::Password,
                                   LogonField::NewPassword, LogonField::ConfirmPassword}) {
        QLineEdit& edit = field(which);
        edit.setFont(font);
        // Ids and passwords are capitals and digits, typed or pasted; anything else beeps.
        // A password pasted as typed would be stored so and never typed again.
        ui::installTextFilter(&edit, ui::identifierKeys());
        // The handler copies which, because it runs long after the loop variable is gone. It also
        // fires when code changes a text, not just when the user types.
        QObject::connect(&edit, &QLineEdit::textChanged, this, guarded(this, [this, which] {
            ui_->btnLogon->setEnabled(frmLogonLogic::logOnEnabledAfterChange(which, texts()));
        }));
    }
    // The captions keep the width of the widest in both modes: the new-password rows make
    // the dialog taller, not wider.
    ui_->layoutFields->setColumnMinimumWidth(0, ui_->lblConfirmPassword->sizeHint().width());
    onClicked(ui_->btnLogon, this, [this] { btnLogon_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
}

// Defined here because destroying the form needs the complete Ui::frmLogon type.
frmLogon::~frmLogon() = default;

QLineEdit& frmLogon::edtUserID() const
{
    return *ui_->edtUserID;
}
QLineEdit& frmLogon::edtPassword() const
{
    return *ui_->edtPassword;
}
QLineEdit& frmLogon::edtNewPassword() const
{
    return *ui_->edtNewPassword;
}
QLineEdit& frmLogon::edtConfirmPassword() const
{
    return *ui_->edtConfirmPassword;
}
QPushButton& frmLogon::btnLogon() const
{
    return *ui_->btnLogon;
}
QPushButton& frmLogon::btnCancel() const
{
    return *ui_->btnCancel;
}
QLabel& frmLogon::lblServer() const
{
    return *ui_->lblServer;
}

QLineEdit& frmLogon::field(LogonField which) const
{
    switch (which) {
    case LogonField::UserID: return *ui_->edtUserID;
    case LogonField::Password: return *ui_->edtPassword;
    case LogonField::NewPassword: return *ui_->edtNewPassword;
    case LogonField::ConfirmPassword: return *ui_->edtConfirmPassword;
    }
    // Reached only by a value outside the four enumerators; the function must still return a
    // reference.
    return *ui_->edtUserID;
}

LogonTexts frmLogon::texts() const
{
    return {ui_->edtUserID->text(), ui_->edtPassword->text(), ui_->edtNewPassword->text(),
            ui_->edtConfirmPassword->text()};
}

// Prepares the dialog for a run. On a refusal it shows the message over the owner, since this
// dialog is not on screen yet, and returns false so that the caller does not run it.
bool frmLogon::Load()
{
    if (const auto refusal = logic_.Load()) {
        ui::MsgBox(refusal->text, refusal->style, refusal->title, parentWidget());
        return false;
    }
    ui_->lblServer->setText(logic_.ServerName());
    ui_->edtUserID->setText(logic_.userID());
    ui_->edtUserID->selectAll();
    for (QLineEdit* edit : {ui_->edtPassword, ui_->edtNewPassword, ui_->edtConfirmPassword})
        edit->clear();
    // Comes after the fields are filled, because setText and clear can fire textChanged, whose
    // handler sets this button as well.
    ui_->btnLogon->setEnabled(false);
    showMode();
    ui_->edtUserID->setFocus();
    return true;
}

// Matches the fields to the mode logic_ is in: with an expired password the two new-password rows
// appear, and the user id and old password are locked.
void frmLogon::showMode()
{
    const bool expired = logic_.ExpiredPasswordMode();
    for (QWidget* w :
         {static_cast<QWidget*>(ui_->lblNewPassword), static_cast<QWidget*>(ui_->edtNewPassword),
          static_cast<QWidget*>(ui_->lblConfirmPassword),
          static_cast<QWidget*>(ui_->edtConfirmPassword)})
        w->setVisible(expired);
    ui_->edtUserID->setEnabled(!expired);
    ui_->edtPassword->setEnabled(!expired);
}

void frmLogon::btnLogon_Click()
{
    // A refused new password ends the click here, before LogOn is called.
    if (const auto refused = logic_.checkNewPassword(texts())) {
        carryOut(*refused);
        return;
    }
    ui::setScreenMousePointer(ui::vbHourglass);
    ui_->btnCancel->setEnabled(false);
    // Not turned back on below as Cancel is: carryOut sets this button from the answer.
    ui_->btnLogon->setEnabled(false);
    const LogonAnswer answer = logic_.LogOn(texts());
    ui_->btnCancel->setEnabled(true);
    carryOut(answer);
    ui::setScreenMousePointer(ui::vbArrow);
}

// Applies an answer in a fixed order: fields, mode, focus, button, message, and closing last.
void frmLogon::carryOut(const LogonAnswer& answer)
{
    if (answer.emptyPassword) ui_->edtPassword->clear();
    if (answer.emptyNewPasswords) {
        ui_->edtNewPassword->clear();
        ui_->edtConfirmPassword->clear();
    }
    // Must precede setFocus, since a field that is still hidden or disabled cannot take the focus.
    showMode();
    if (answer.focus) field(*answer.focus).setFocus();
    // Overrides what the textChanged handler set while the fields above were being emptied.
    ui_->btnLogon->setEnabled(answer.logOnEnabled);
    if (answer.message)
        ui::MsgBox(answer.message->text, answer.message->style, answer.message->title, this);
    if (answer.loggedOn) accept();
}

// Qt also comes here for Escape and the window's close box, so those empty the password fields
// too.
void frmLogon::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] {
        logic_.Cancel();
        for (QLineEdit* edit : {ui_->edtPassword, ui_->edtNewPassword, ui_->edtConfirmPassword})
            edit->clear();
    });
    QDialog::reject();
}

void frmLogon::mousePressEvent(QMouseEvent* event)
{
    runCommand(this, [&] {
        // Kept for the double click: Qt delivers the second press as a double-click event, so this
        // still holds the place of the first one.
        lastMouseDown_ = event->position().toPoint();
        QDialog::mousePressEvent(event);
    });
}

// Copies the user id into the password field when logic_ agrees, judging by the first press, the
// field's rectangle and whether it is enabled. Changing the text fires textChanged, which sets the
// log-on button anew.
void frmLogon::mouseDoubleClickEvent(QMouseEvent* event)
{
    runCommand(this, [&] {
        if (frmLogonLogic::copiesUserId(lastMouseDown_, ui_->edtPassword->geometry(),
                                        ui_->edtPassword->isEnabled()))
            ui_->edtPassword->setText(ui_->edtUserID->text());
        QDialog::mouseDoubleClickEvent(event);
    });
}

} // namespace desk
