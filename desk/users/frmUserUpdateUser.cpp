/*
 * Wires the shared profile form to the logic object: edits enable Update, a click on it sends the
 * fields as they stand, and the answer becomes a box, a focused field or a closed dialog. Load has
 * to come first, as it fills the form and leaves Update disabled until something changes. Two
 * flags gate the change handlers: loading_ mutes them while the form is being written, and gone_
 * keeps Update off once the user is found deleted.
 */
#include "desk/users/frmUserUpdateUser.h"

#include "desk/common/CommandGuard.h"
#include "desk/users/UserDialogs.h"
#include "desk/users/UserProfileForm.h"

#include "desk/users/ui_frmUserProfile.h"

namespace desk {

frmUserUpdateUser::frmUserUpdateUser(QWidget* owner)
    : QDialog(owner), form_(new UserProfileForm(*this))
{
    setObjectName(QStringLiteral("frmUserUpdateUser"));
    Ui::frmUserProfile& ui = form_->ui();
    for (QWidget* w : std::initializer_list<QWidget*>{ui.edtUserID, ui.lblPassword, ui.edtPassword,
                                                      ui.lblConfirmPassword, ui.edtConfirmPassword,
                                                      ui.btnReset, ui.btnAdd})
        w->hide();
    ui.fraRequired->setTitle(QString());
    ui.fraOptional->setTitle(QString());
    ui.btnUpdate->setDefault(true);
    form_->departmentChanged = [this] { CanUpdate(); };
    onClicked(ui.rbDeptAdmin, this, [this] { CanUpdate(); });
    // textEdited fires for typing only, not for setText, so these boxes report nothing but the
    // user's own changes.
    for (QLineEdit* box : {ui.edtUserName, ui.edtPhoneNumber, ui.edtComment})
        QObject::connect(box, &QLineEdit::textEdited, this, guarded(this, [this] { Edited(); }));
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             ui.chkChangePassword, ui.chkPasswordNeverExpires, ui.chkNoPageLvlSecurity,
             ui.chkEnableDisable, ui.radLimitUserSpan, ui.radNoUserTimeLimit, ui.rbSysAdmin,
             ui.rbUser})
        onClicked(b, this, [this] { Edited(); });
    // dateChanged also fires when code sets a date, so Edited relies on loading_ to ignore the
    // dates written by Load.
    for (QDateEdit* picker : {ui.dpStart, ui.dpEnd})
        QObject::connect(picker, &QDateEdit::dateChanged, this,
                         guarded(this, [this] { Edited(); }));
    onClicked(ui.chkEnableDisable, this, [this] { ApplyUserEnabled(); });
    onClicked(ui.radNoUserTimeLimit, this, [this] { radNoUserTimeLimit_Click(); });
    onClicked(ui.btnUpdate, this, [this] { btnUpdate_Click(); });
    onClicked(ui.btnCancel, this, [this] { reject(); });
}

frmUserUpdateUser::~frmUserUpdateUser() = default;

bool frmUserUpdateUser::Load()
{
    const UpdateUserOpening o = logic_.Load();
    // The box goes over the parent, because this dialog is not on screen yet.
    if (o.message) showBox(*o.message, parentWidget());
    if (o.close) return false;
    loading_ = true;
    if (!o.departments.isEmpty()) form_->setDepartments(o.departments);
    form_->write(o.fields);
    form_->apply(o.rights);
    loading_ = false;
    form_->ui().btnUpdate->setEnabled(false);
    return true;
}

void frmUserUpdateUser::Edited()
{
    if (!loading_ && !gone_) form_->ui().btnUpdate->setEnabled(true);
}

void frmUserUpdateUser::CanUpdate()
{
    if (loading_ || gone_) return;
    UserProfileFields f = form_->read();
    const bool can = logic_.CanUpdate(f);
    Ui::frmUserProfile& ui = form_->ui();
    if (ui.cbDepartment->currentText().isEmpty()) {
        // f.department is what the check left in f, passed by reference. The blocker keeps the
        // combo box from signalling this write as another change.
        const QSignalBlocker quiet(ui.cbDepartment);
        ui.cbDepartment->setEditText(f.department);
    }
    ui.btnUpdate->setEnabled(can);
}

void frmUserUpdateUser::ApplyUserEnabled()
{
    Ui::frmUserProfile& ui = form_->ui();
    const bool enabled = ui.chkEnableDisable->isChecked();
    // Both conditions must hold: for one's own profile enabledBox is false, so the two options
    // stay disabled even with the box checked.
    for (QRadioButton* option : {ui.radNoUserTimeLimit, ui.radLimitUserSpan})
        option->setEnabled(enabled && form_->rights().enabledBox);
    form_->followDateRule();
}

void frmUserUpdateUser::radNoUserTimeLimit_Click()
{
    Ui::frmUserProfile& ui = form_->ui();
    ui.dpStart->setDate(QDate::currentDate());
    ui.dpEnd->setDate(QDate::currentDate());
}

void frmUserUpdateUser::btnUpdate_Click()
{
    UserProfileFields f = form_->read();
    const UserAnswer answer = logic_.UpdateUser(f, askingOver(this));
    if (answer.message) showBox(*answer.message, this);
    if (answer.gone) {
        // Set before the widgets are disabled, so no later change signal can enable Update again.
        gone_ = true;
        Ui::frmUserProfile& ui = form_->ui();
        for (QWidget* w :
             std::initializer_list<QWidget*>{ui.fraRequired, ui.fraOptional, ui.btnUpdate})
            w->setEnabled(false);
        ui.btnCancel->setFocus();
        return;
    }
    // An answer that is neither gone nor done leaves the dialog open on the named field for
    // another try.
    form_->focus(answer.focus);
    if (answer.done) accept();
}

} // namespace desk
