/*
 * Moves a user profile between the widgets of a dialog and a UserProfileFields, and keeps the
 * widgets' enabling in step with the caller's rights. apply stores the rights that followDateRule
 * and applyAuthority consult later, when an option is clicked. write fills the widgets without
 * running either rule, so an apply after it brings the enabling into line with the new values.
 * Department changes pass through cbDepartment_Change, which cuts the text and then tells the
 * editor through departmentChanged; write and setDepartments block that signal.
 */
#include "desk/users/UserProfileForm.h"

#include "desk/common/CodeChoice.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/server/UserProfileCalls.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyFilter.h"

#include "desk/users/ui_frmUserProfile.h"

#include <QComboBox>
#include <QLineEdit>

namespace desk {

UserProfileForm::UserProfileForm(QDialog& dialog)
    : QObject(&dialog), ui_(std::make_unique<Ui::frmUserProfile>())
{
    // Has to come first: the widgets used below exist only after it.
    ui_->setupUi(&dialog);
    setBoxWidth(*ui_->edtUserID, boxWidth(widths::UserId));
    setBoxWidth(*ui_->edtPassword, boxWidth(widths::Password));
    setBoxWidth(*ui_->edtConfirmPassword, boxWidth(widths::Password));
    setUserProfileWidths(dialog);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    // The department's line edit exists only while the combo box is editable, so the layout must
    // keep it so. The code filter acts on what the user types or pastes, which is why "None", set
    // by program, keeps its small letters.
    for (QLineEdit* box :
         {ui_->edtUserID, ui_->edtPassword, ui_->edtConfirmPassword, ui_->cbDepartment->lineEdit()})
        installCodeBox(box);
    QObject::connect(ui_->cbDepartment, &QComboBox::editTextChanged, this,
                     guarded(this, [this] { cbDepartment_Change(); }));
    onClicked(ui_->radLimitUserSpan, this, [this] { followDateRule(); });
    onClicked(ui_->radNoUserTimeLimit, this, [this] { followDateRule(); });
    for (QRadioButton* option : {ui_->rbUser, ui_->rbDeptAdmin, ui_->rbSysAdmin})
        onClicked(option, this, [this] { applyAuthority(); });
    // The dates start disabled and stay so until followDateRule finds its conditions met.
    EnableDateFields(false);
}

// Defined here, where Ui::frmUserProfile is a complete type, because unique_ptr needs that to
// delete it; the header only declares the class.
UserProfileForm::~UserProfileForm() = default;

void UserProfileForm::cbDepartment_Change()
{
    QString text = ui_->cbDepartment->currentText();
    if (cutDepartment(text)) {
        // Without the blocker, setEditText would report the cut text as another change and enter
        // this method again.
        const QSignalBlocker quiet(ui_->cbDepartment);
        ui_->cbDepartment->setEditText(text);
        ui_->cbDepartment->lineEdit()->setCursorPosition(kDepartmentLength);
        ui::Beep();
    }
    // Runs after the cut, so a listener that reads the box finds at most kDepartmentLength
    // characters, and runs once per change.
    if (departmentChanged) departmentChanged();
}

UserProfileFields UserProfileForm::read() const
{
    UserProfileFields f;
    f.userId = ui_->edtUserID->text();
    f.password = ui_->edtPassword->text();
    f.confirmPassword = ui_->edtConfirmPassword->text();
    f.department = ui_->cbDepartment->currentText();
    f.name = ui_->edtUserName->text();
    f.phone = ui_->edtPhoneNumber->text();
    f.comments = ui_->edtComment->text();
    // With the unknown option checked this falls through to User; the line below then adds the
    // stored text, which levelText prefers over the level.
    f.level = ui_->rbSysAdmin->isChecked()    ? UserLevel::SystemAdmin
              : ui_->rbDeptAdmin->isChecked() ? UserLevel::DepartmentAdmin
                                              : UserLevel::User;
    // Once one of the three known levels is picked, unknownLevel stays empty and the stored text
    // is no longer sent.
    if (ui_->rbUnknownLevel->isChecked()) f.unknownLevel = unknownLevel_;
    f.changePassword = ui_->chkChangePassword->isChecked();
    f.neverExpires = ui_->chkPasswordNeverExpires->isChecked();
    f.allAccess = ui_->chkNoPageLvlSecurity->isChecked();
    f.enabled = ui_->chkEnableDisable->isChecked();
    f.limitSpan = ui_->radLimitUserSpan->isChecked();
    f.start = ui_->dpStart->date();
    f.end = ui_->dpEnd->date();
    return f;
}

void UserProfileForm::write(const UserProfileFields& f)
{
    // Lasts to the end of the method, so filling the form does not run departmentChanged; whatever
    // depends on the department has to be brought up to date by the caller.
    const QSignalBlocker quiet(ui_->cbDepartment);
    ui_->edtUserID->setText(f.userId);
    ui_->lblUserid->setText(f.userId);
    ui_->edtPassword->setText(f.password);
    ui_->edtConfirmPassword->setText(f.confirmPassword);
    ui_->cbDepartment->setEditText(f.department);
    showWhole(*ui_->edtUserName, f.name);
    showWhole(*ui_->edtPhoneNumber, f.phone);
    showWhole(*ui_->edtComment, f.comments);
    // Kept in the form because the option shows only a caption made from it, and read must give
    // back the text as stored.
    unknownLevel_ = f.unknownLevel;
    ui_->rbUnknownLevel->setText(f.unknownLevel ? unknownCaption(*f.unknownLevel) : QString());
    ui_->rbUnknownLevel->setVisible(f.unknownLevel.has_value());
    (f.unknownLevel                          ? ui_->rbUnknownLevel
     : f.level == UserLevel::SystemAdmin     ? ui_->rbSysAdmin
     : f.level == UserLevel::DepartmentAdmin ? ui_->rbDeptAdmin
                                             : ui_->rbUser)
        ->setChecked(true);
    ui_->chkChangePassword->setChecked(f.changePassword);
    ui_->chkPasswordNeverExpires->setChecked(f.neverExpires);
    ui_->chkNoPageLvlSecurity->setChecked(f.allAccess);
    ui_->chkEnableDisable->setChecked(f.enabled);
    (f.limitSpan ? ui_->radLimitUserSpan : ui_->radNoUserTimeLimit)->setChecked(true);
    ui_->dpStart->setDate(f.start);
    ui_->dpEnd->setDate(f.end);
}

void UserProfileForm::apply(const UserProfileRights& r)
{
    // Stored before the rest, since applyAuthority and followDateRule below read rights_, not r.
    rights_ = r;
    ui_->cbDepartment->setEnabled(r.department);
    for (QRadioButton* option :
         {ui_->rbUser, ui_->rbDeptAdmin, ui_->rbSysAdmin, ui_->rbUnknownLevel})
        option->setEnabled(r.levels);
    ui_->chkEnableDisable->setEnabled(r.enabledBox);
    ui_->chkChangePassword->setEnabled(r.changePassword);
    ui_->chkPasswordNeverExpires->setEnabled(r.neverExpires);
    ui_->chkNoPageLvlSecurity->setEnabled(r.allAccess);
    ui_->chkNoPageLvlSecurity->setVisible(r.allAccessShown);
    ui_->fraSecurity->setVisible(r.allAccessShown);
    for (QRadioButton* option : {ui_->radNoUserTimeLimit, ui_->radLimitUserSpan})
        option->setEnabled(r.timeLimit);
    // Comes after the department right was set: when the levels are offered, the selected level
    // decides whether the department box is enabled; otherwise r.department stands.
    if (r.levels) applyAuthority();
    followDateRule();
}

void UserProfileForm::setDepartments(const QStringList& departments)
{
    // Emptying and refilling the list changes the edit text on the way. The text is saved and put
    // back, and the blocker keeps departmentChanged from seeing the steps between.
    const QSignalBlocker quiet(ui_->cbDepartment);
    const QString text = ui_->cbDepartment->currentText();
    ui_->cbDepartment->clear();
    ui_->cbDepartment->addItems(departments);
    ui_->cbDepartment->setEditText(text);
}

QStringList UserProfileForm::departments() const
{
    QStringList list;
    for (int row = 0; row < ui_->cbDepartment->count(); ++row)
        list << ui_->cbDepartment->itemText(row);
    return list;
}

void UserProfileForm::EnableDateFields(bool enable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->dpStart, ui_->dpEnd, ui_->lblStartDate,
                                                      ui_->lblEndDate})
        w->setEnabled(enable);
}

void UserProfileForm::followDateRule()
{
    // All three must hold: a limited span on a user whose enabled box is not ticked leaves the
    // dates disabled. Before the first apply, rights_ holds its defaults, which allow the dates.
    EnableDateFields(rights_.dates && ui_->radLimitUserSpan->isChecked() &&
                     ui_->chkEnableDisable->isChecked());
}

void UserProfileForm::applyAuthority()
{
    if (!rights_.levels) return;
    const bool system = ui_->rbSysAdmin->isChecked();
    ui_->cbDepartment->setEnabled(!system);
    // Not blocked, so a department replaced by "None" goes through cbDepartment_Change and reaches
    // departmentChanged. Going back to another level enables the box but does not bring the old
    // department back.
    if (system) ui_->cbDepartment->setEditText(kNoDepartment);
}

void UserProfileForm::focus(UserField field)
{
    switch (field) {
    case UserField::UserID: ui_->edtUserID->setFocus(); break;
    case UserField::Password: ui_->edtPassword->setFocus(); break;
    case UserField::ConfirmPassword: ui_->edtConfirmPassword->setFocus(); break;
    case UserField::Department: ui_->cbDepartment->setFocus(); break;
    case UserField::Name: ui_->edtUserName->setFocus(); break;
    case UserField::Phone: ui_->edtPhoneNumber->setFocus(); break;
    case UserField::Comment: ui_->edtComment->setFocus(); break;
    case UserField::EndDate: ui_->dpEnd->setFocus(); break;
    // Leaves the focus where it is, so an answer that names no field can be passed on unchanged.
    case UserField::None: break;
    }
}

} // namespace desk
