/*
 * Runs the new-user dialog over the shared profile form, passing the form's fields to the logic as
 * a UserProfileFields copy and writing the results back. Load must succeed before the dialog is
 * shown; it sets the departments and rights and then clears the form. Edits to the id, passwords,
 * department or level run CanAdd, which decides whether Add is enabled. A successful add clears
 * the form and leaves the dialog open for the next user.
 */
#include "desk/users/frmUserNewUser.h"

#include "desk/common/CommandGuard.h"
#include "desk/users/UserDialogs.h"
#include "desk/users/UserProfileForm.h"

#include "desk/users/ui_frmUserProfile.h"

namespace desk {

frmUserNewUser::frmUserNewUser(QWidget* owner) : QDialog(owner), form_(new UserProfileForm(*this))
{
    setObjectName(QStringLiteral("frmUserNewUser"));
    Ui::frmUserProfile& ui = form_->ui();
    ui.lblUserid->hide();
    ui.btnUpdate->hide();
    form_->departmentChanged = [this] { CanAdd(); };
    for (QLineEdit* box : {ui.edtUserID, ui.edtPassword, ui.edtConfirmPassword})
        QObject::connect(box, &QLineEdit::textChanged, this, guarded(this, [this] { CanAdd(); }));
    for (QRadioButton* option : {ui.rbUser, ui.rbDeptAdmin, ui.rbSysAdmin})
        onClicked(option, this, [this] { CanAdd(); });
    onClicked(ui.chkEnableDisable, this, [this] { chkEnableDisable_Click(); });
    onClicked(ui.btnAdd, this, [this] { btnAdd_Click(); });
    onClicked(ui.btnReset, this, [this] { btnReset_Click(); });
    onClicked(ui.btnCancel, this, [this] { reject(); });
}

frmUserNewUser::~frmUserNewUser() = default;

bool frmUserNewUser::Load()
{
    const NewUserOpening o = logic_.Load();
    if (o.message) showBox(*o.message, parentWidget());
    if (o.close) return false;
    form_->setDepartments(o.departments);
    // The form is read first so that writing it back changes the department alone. The ClearForm
    // call below leaves that department in place.
    UserProfileFields f = form_->read();
    f.department = o.department;
    form_->write(f);
    form_->apply(o.rights);
    ClearForm();
    return true;
}

void frmUserNewUser::ClearForm()
{
    UserProfileFields f = form_->read();
    const NewUserClearing cleared = logic_.ClearForm(f);
    form_->write(f);
    Ui::frmUserProfile& ui = form_->ui();
    // Without a value the check box keeps its present state, as it does when the password rules
    // could not be read.
    if (cleared.neverExpiresOffered)
        ui.chkPasswordNeverExpires->setEnabled(*cleared.neverExpiresOffered);
    ui.btnAdd->setEnabled(false);
    // The cleared form has the user enabled, so both time limit options must be open, just as
    // chkEnableDisable_Click leaves them for a ticked box.
    for (QRadioButton* option : {ui.radNoUserTimeLimit, ui.radLimitUserSpan})
        option->setEnabled(true);
    form_->applyAuthority();
    form_->followDateRule();
    if (cleared.message) showBox(*cleared.message, this);
}

void frmUserNewUser::CanAdd()
{
    UserProfileFields f = form_->read();
    const bool can = logic_.CanAdd(f);
    Ui::frmUserProfile& ui = form_->ui();
    // The logic may have set a department in f; it is copied back only into an empty box, so typed
    // text is not overwritten.
    if (ui.cbDepartment->currentText().isEmpty()) {
        const QSignalBlocker quiet(ui.cbDepartment);
        ui.cbDepartment->setEditText(f.department);
    }
    ui.btnAdd->setEnabled(can);
}

void frmUserNewUser::chkEnableDisable_Click()
{
    Ui::frmUserProfile& ui = form_->ui();
    const bool enabled = ui.chkEnableDisable->isChecked();
    for (QRadioButton* option : {ui.radNoUserTimeLimit, ui.radLimitUserSpan})
        option->setEnabled(enabled);
    form_->followDateRule();
}

void frmUserNewUser::btnReset_Click()
{
    ClearForm();
}

void frmUserNewUser::btnAdd_Click()
{
    UserProfileFields f = form_->read();
    const UserAnswer answer = logic_.AddUser(f);
    Ui::frmUserProfile& ui = form_->ui();
    if (answer.message) showBox(*answer.message, this);
    if (answer.emptyPasswords) {
        ui.edtPassword->clear();
        ui.edtConfirmPassword->clear();
    }
    if (answer.done) {
        // Taken from f because AddUser works on it by reference and its department check may have
        // changed it.
        const QString department = f.department;
        ClearForm();
        // Only a loaded list (a system administrator's) takes the new department.
        QStringList list = form_->departments();
        if (const auto row =
                list.isEmpty() ? std::nullopt : AddDepartmentToList(list, department)) {
            const QSignalBlocker quiet(ui.cbDepartment);
            // Inserting a row can change the current text of a combo box, so the text is saved and
            // put back, with signals held meanwhile.
            const QString text = ui.cbDepartment->currentText();
            ui.cbDepartment->insertItem(*row, department);
            ui.cbDepartment->setEditText(text);
        }
    }
    // f is this method's own copy, which ClearForm does not reach, so its passwords are wiped here
    // after success and refusal alike.
    wipe(f.password);
    wipe(f.confirmPassword);
    form_->focus(answer.focus);
    // With the id selected, typing replaces the one the server already holds.
    if (answer.selectUserId) ui.edtUserID->selectAll();
}

} // namespace desk
