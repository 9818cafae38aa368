/*
 * Decides what the new-user dialog offers and carries out the add against the server. Load reads
 * the caller's level and department and creates a first profile object, and the later calls depend
 * on that state. AddUser checks the fields locally, fills a profile with them, stores it and turns
 * the server's status into a message and instructions for the form. Failures come back as message
 * boxes in the answer, and the dialog shows them.
 */
#include "desk/users/frmUserNewUserLogic.h"

#include "desk/server/AdministeredUser.h"
#include "desk/server/UserProfileCalls.h"
#include "desk/server/clsServer.h"
#include "desk/users/UserDialogs.h"

namespace desk {

namespace {

// The first line of every box of a store that did not add the user.
const QString kAddFailure = QStringLiteral("User Profile Add Failure");

// An unanswered call becomes an empty handle, so callers need only test the handle.
UserProfileHandle createProfile(const clsServer& server)
{
    const ServerValue<UserProfileHandle> created = newUserProfile(server);
    return created.answered() ? created.value() : UserProfileHandle();
}

ui::MessageBoxRequest profileNotCreated()
{
    return failureBox(QStringLiteral("Error creating new user profile."), CallRoute());
}

} // namespace

NewUserOpening frmUserNewUserLogic::Load()
{
    NewUserOpening out;
    const auto client = connectionOf(Server_);
    if (!client) {
        out.message =
            failureBox(QStringLiteral("Internal Error, Server Object is required."), CallRoute());
        out.close = true;
        return out;
    }
    level_ = Server_->AuthorityLevel();
    department_ = Server_->Department();
    // Creating the profile here reports a failure before anything is typed. The first add then
    // uses this profile.
    unused_ = createProfile(*Server_);
    if (!unused_) {
        out.message = profileNotCreated();
        out.close = true;
        return out;
    }
    if (level_ == kSystemAdministrator) {
        auto departments = LoadDepartments(*Server_);
        if (!departments) {
            out.message = departmentListFailure(client);
            out.close = true;
            return out;
        }
        out.departments = std::move(*departments);
        // A system administrator starts with no department chosen, while the branch below fixes
        // anyone else to their own and withdraws the choice of department, level and all access.
        out.department = kNoDepartment;
    } else {
        out.department = department_;
        out.rights.department = false;
        out.rights.levels = false;
        out.rights.allAccess = false;
        out.rights.allAccessShown = false;
    }
    return out;
}

NewUserClearing frmUserNewUserLogic::ClearForm(UserProfileFields& f) const
{
    NewUserClearing out;
    f.userId.clear();
    wipe(f.password);
    wipe(f.confirmPassword);
    f.name.clear();
    f.phone.clear();
    f.comments.clear();
    f.level = UserLevel::User;
    f.changePassword = true;
    // Only for a department administrator are the password rules read, and again at each clearing.
    // If that fails, the message is returned, neverExpiresOffered stays empty and the remaining
    // fields are still reset.
    if (level_ == kDepartmentAdministrator) {
        const auto rules = readPasswordRules(Server_);
        if (const auto* read = std::get_if<PasswordRules>(&rules))
            out.neverExpiresOffered = read->neverExpires != 0;
        else
            out.message = std::get<ui::MessageBoxRequest>(rules);
    }
    f.allAccess = false;
    f.enabled = true;
    f.limitSpan = false;
    f.start = today();
    f.end = today();
    return out;
}

bool frmUserNewUserLogic::CanAdd(UserProfileFields& f) const
{
    // departmentAllows runs even though the answer is already false, because it may change
    // f.department, which the dialog copies into an empty department box.
    if (f.userId.isEmpty() || f.password.isEmpty() || f.confirmPassword.isEmpty()) {
        (void)departmentAllows(f);
        return false;
    }
    return departmentAllows(f);
}

// The exchange empties unused_, so the first add takes the profile made by Load and the second
// creates another. Without a connection the handle is empty, and AddUser reports it.
UserProfileHandle frmUserNewUserLogic::freshProfile()
{
    // Each user goes out on a profile of its own: the validity marker one add set would
    // otherwise go with every later user.
    if (unused_) return std::exchange(unused_, UserProfileHandle());
    return connectionOf(Server_) ? createProfile(*Server_) : UserProfileHandle();
}

// The local checks stop at the first refusal and come before freshProfile, so a missing id or
// mismatched passwords does not use up a profile.
UserAnswer frmUserNewUserLogic::AddUser(UserProfileFields& f)
{
    UserAnswer out;
    const auto refused = [&](const QString& text, UserField focus) {
        out.message = plainBox(text);
        out.focus = focus;
        return out;
    };
    if (f.userId.isEmpty())
        return refused(QStringLiteral("User ID is required"), UserField::UserID);
    if (!departmentAllows(f))
        return refused(QStringLiteral("Department is required"), UserField::Department);
    if (f.confirmPassword != f.password)
        return refused(QStringLiteral("Passwords do not match"), UserField::ConfirmPassword);
    // The pair holds the field to focus first and the box to show second.
    if (auto unstorable = unstorableText(f, true)) {
        out.message = std::move(unstorable->second);
        out.focus = unstorable->first;
        return out;
    }
    // The dates count only for an enabled user with a limited span. With enabled false and
    // limitSpan true, period is false: the dates go unchecked and both are sent as 0.
    const bool period = f.enabled && f.limitSpan;
    if (period)
        if (auto failed = checkPeriod(f.start, f.end, today())) {
            out.message = std::move(failed);
            out.focus = UserField::EndDate;
            return out;
        }

    // From here on the profile is spent whatever the outcome, since unused_ no longer holds it. A
    // retry after status -3, for example, gets a new one.
    const UserProfileHandle profile = freshProfile();
    if (!profile) {
        out.message = profileNotCreated();
        return out;
    }
    NewUserValues user;
    user.userId = f.userId;
    user.password = f.password;
    user.values = profileValuesOf(f);
    user.values.startDate = period ? dayNumber(f.start) : 0;
    user.values.endDate = period ? dayNumber(f.end) : 0;
    user.limited = period;
    const ServerResult set = putNewUser(profile, user);
    // A value the profile did not take is never added without it: the failure is shown, and the
    // next try starts on a fresh profile.
    if (set.failed()) {
        out.message = failureBox(kAddFailure, set, connectionOf(Server_));
        return out;
    }
    // The server refuses an id it holds (-2 below): a user another administrator added
    // meanwhile is never written over.
    const ServerResult added = storeNewUser(*Server_, profile);
    // The HRESULT tells whether the call itself failed. Only past this check is istat read as the
    // server's verdict on the user.
    if (win::FAILED(added.hr())) {
        out.message = failureBox(kAddFailure, added, connectionOf(Server_));
        return out;
    }
    const std::int32_t istat = added.istat();
    switch (istat) {
    case 0:
        out.message = plainBox(QStringLiteral("User ") + f.userId + QStringLiteral(" added"));
        out.focus = UserField::UserID;
        // done makes the dialog clear the form and offer the department in its list.
        out.done = true;
        return out;
    case -2:
        out.message = ui::MessageBoxRequest{QStringLiteral("User Profile already exists"),
                                            ui::vbInformation, QStringLiteral("Profile not added")};
        // The form keeps its contents, so another id can be tried without retyping the rest.
        out.selectUserId = true;
        out.focus = UserField::UserID;
        return out;
    case -3:
        out.message =
            ui::MessageBoxRequest{QStringLiteral("Password less than minimum length"),
                                  ui::vbExclamation, QStringLiteral("Pass validation error")};
        // Only the two password boxes are emptied; the id and the other fields stay for the next
        // try.
        out.emptyPasswords = true;
        out.focus = UserField::Password;
        return out;
    default:
        // -1 and any status the table does not list: the refusal is shown with its number.
        out.message = failureBox(kAddFailure, connectionOf(Server_), ui::vbExclamation,
                                 QStringLiteral("Error: ") + QString::number(istat));
        return out;
    }
}

} // namespace desk
