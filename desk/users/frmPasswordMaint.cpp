/*
 * Runs the password dialog: Load shapes it for the user's own password or for another user's, and
 * each edit decides anew whether OK is offered. A click on OK passes the typed texts to the logic,
 * which checks and sends them and answers with what to show, which boxes to empty, where the focus
 * goes and whether to close. The widgets only carry out that answer. The boxes are emptied on
 * loading and again on destruction.
 */
#include "desk/users/frmPasswordMaint.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/StoredText.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/ImageList.h"

#include "desk/users/ui_frmPasswordMaint.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace desk {

frmPasswordMaint::frmPasswordMaint(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmPasswordMaint>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtCurrentPassword, boxWidth(widths::Password));
    setBoxWidth(*ui_->edtNewPassword, boxWidth(widths::Password));
    setBoxWidth(*ui_->edtConfirmPassword, boxWidth(widths::Password));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The user's picture stands as tall as two lines of the dialog's text.
    const int picture = 2 * fontMetrics().height();
    ui_->picUser->setPixmap(ui::stockPicture(QStringLiteral("User")).pixmap(picture, picture));
    for (QLineEdit* box : {ui_->edtCurrentPassword, ui_->edtNewPassword, ui_->edtConfirmPassword}) {
        installCodeBox(box);
        // OK depends on all three boxes, so a change in any of them runs the check again.
        QObject::connect(box, &QLineEdit::textChanged, this,
                         guarded(this, [this] { CanChange(); }));
    }
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

// Empties the boxes however the dialog was left, Cancel included. Clearing a filled box emits
// textChanged and so runs CanChange, which still works here because ui_ and logic_ are destroyed
// only after this body.
frmPasswordMaint::~frmPasswordMaint()
{
    ClearPasswords();
}

bool frmPasswordMaint::Load()
{
    const PasswordOpening o = logic_.Load();
    if (o.message) showBox(*o.message, parentWidget());
    if (o.close) return false;
    // Needed explicitly: boxes that are already empty emit no textChanged when cleared, so
    // CanChange would not run.
    ui_->btnOK->setEnabled(false);
    ClearPasswords();
    ui_->lblUserID->setText(o.userId);
    ui_->chkReqChangePassword->setVisible(!o.ownPassword);
    // btnOK_Click reads the tick even while the box is hidden, so none may linger; for the user's
    // own password the logic sends 0 regardless.
    if (o.ownPassword) ui_->chkReqChangePassword->setChecked(false);
    ui_->edtCurrentPassword->setVisible(o.ownPassword);
    ui_->lblCurrentPassword->setVisible(o.ownPassword);
    ui_->lblPasswordInfo->setText(o.rules);
    return true;
}

// Checks lengths only, plus a current password when the user changes their own. With a minimum of
// 6, a new password of 6 characters and a confirmation of 5 keep OK off. Whether the two match is
// checked by logic_.OK on the click.
void frmPasswordMaint::CanChange()
{
    ui_->btnOK->setEnabled(logic_.CanChange(ui_->edtCurrentPassword->text(),
                                            ui_->edtNewPassword->text(),
                                            ui_->edtConfirmPassword->text()));
}

void frmPasswordMaint::ClearPasswords()
{
    for (QLineEdit* box : {ui_->edtCurrentPassword, ui_->edtNewPassword, ui_->edtConfirmPassword})
        box->clear();
}

void frmPasswordMaint::btnOK_Click()
{
    if (refuseUnstorablePassword({ui_->edtNewPassword, ui_->edtConfirmPassword}, this)) return;
    // Local copies, because logic_.OK takes them by reference and wipes all three on every return;
    // they must not be read after the call.
    QString current = ui_->edtCurrentPassword->text();
    QString next = ui_->edtNewPassword->text();
    QString confirm = ui_->edtConfirmPassword->text();
    const PasswordAnswer answer =
        logic_.OK(current, next, confirm, ui_->chkReqChangePassword->isChecked());
    if (answer.emptyAll) ClearPasswords();
    // A confirmation that differs empties only the new and confirm boxes and keeps the current
    // password; a change the server refused with a status empties all three. If no answer came,
    // the texts stay.
    if (answer.emptyNew) {
        ui_->edtNewPassword->clear();
        ui_->edtConfirmPassword->clear();
    }
    if (answer.message) showBox(*answer.message, this);
    // After a server refusal the focus goes to Current for the user's own password and to New for
    // another user's, where the current box is hidden.
    if (answer.focus == PasswordField::Current) ui_->edtCurrentPassword->setFocus();
    if (answer.focus == PasswordField::New) ui_->edtNewPassword->setFocus();
    // Set only after a successful change; every other answer leaves the dialog open.
    if (answer.close) accept();
}

QLabel& frmPasswordMaint::lblUserID() const
{
    return *ui_->lblUserID;
}
QLabel& frmPasswordMaint::lblPasswordInfo() const
{
    return *ui_->lblPasswordInfo;
}
QLineEdit& frmPasswordMaint::edtCurrentPassword() const
{
    return *ui_->edtCurrentPassword;
}
QLineEdit& frmPasswordMaint::edtNewPassword() const
{
    return *ui_->edtNewPassword;
}
QLineEdit& frmPasswordMaint::edtConfirmPassword() const
{
    return *ui_->edtConfirmPassword;
}
QCheckBox& frmPasswordMaint::chkReqChangePassword() const
{
    return *ui_->chkReqChangePassword;
}
QPushButton& frmPasswordMaint::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
