#include "desk/users/frmUserUpdateUserLogic.h"

#include "desk/server/DeletedElsewhere.h"
#include "desk/server/UserProfileCalls.h"
#include "desk/server/UserStores.h"
#include "desk/server/clsServer.h"
#include "desk/users/UserDialogs.h"

namespace desk {

UpdateUserOpening frmUserUpdateUserLogic::Load()
{
    UpdateUserOpening out;
    const auto client = connectionOf(Server_);
    if (!client)
        return closingWith<UpdateUserOpening>(
            failureBox(QStringLiteral("Internal error, Serveri Object is required."), CallRoute()));
    const std::int16_t level = Server_->AuthorityLevel();
    const ServerValue<UserProfileHandle> read = userProfileOf(*Server_, userID_);
    if (win::FAILED(read.hr()))
        return closingWith<UpdateUserOpening>(
            failureBox(QStringLiteral("Unable to get user profile."), read, client));
    // "Not there, or refused": the dialog cannot open either way and names nothing as deleted.
    profile_ = read.answered() ? read.value() : UserProfileHandle();
    if (!profile_)
        return closingWith<UpdateUserOpening>(
            failureBox(QStringLiteral("Unable to get user profile."), client));

    // Without the logon defaults nothing can be shown for change: the dialog closes rather
    // than offer an Update that would send an empty profile.
    const auto rules = readPasswordRules(Server_);
    if (const auto* failed = std::get_if<ui::MessageBoxRequest>(&rules))
        return closingWith<UpdateUserOpening>(*failed);
    minLength_ = std::get<PasswordRules>(rules).minLength;
    const std::int32_t neverExpires = std::get<PasswordRules>(rules).neverExpires;

    // A profile not read whole is not offered for change: a blank value would be stored.
    std::optional<UserProfileFields> fields = readProfileFields(profile_);
    std::optional<StoredValues> loaded = userProfileStoredValues(profile_);
    if (!fields || !loaded)
        return closingWith<UpdateUserOpening>(
            failureBox(QStringLiteral("Unable to get user profile."), client));
    UserProfileFields& f = out.fields = std::move(*fields);
    f.userId = userID_;
    if (!f.start.isValid()) f.start = today();
    if (!f.end.isValid()) f.end = today();
    UserProfileRights& r = out.rights;
    const bool other = level == 1 && userID_ != Server_->userID();
    r.enabledBox = other;
    // The validity of one's own logon is an administrator's above: below level 1 the dates
    // of the own profile are shown, not offered (the server keeps them).
    r.dates = level == 1 || userID_ != Server_->userID();
    if (other) {
        auto departments = LoadDepartments(*Server_);
        if (!departments) return closingWith<UpdateUserOpening>(departmentListFailure(client));
        out.departments = std::move(*departments);
        if (f.department.isEmpty()) f.department = kNoDepartment;
        r.timeLimit = f.enabled;
    } else {
        f.department = level == 1 ? kNoDepartment : f.department;
        r.department = r.levels = r.timeLimit = false;
    }
    if (level == 2) {
        r.neverExpires = neverExpires != 0;
        r.allAccess = false;
    } else if (level != 1) {
        r.changePassword = r.neverExpires = r.allAccess = false;
    }
    loaded_ = std::move(*loaded);
    shown_ = f;
    return out;
}

bool frmUserUpdateUserLogic::CanUpdate(UserProfileFields& f) const
{
    return departmentAllows(f);
}

namespace {

// An update would bring a user another administrator deleted back to life: the dialog says
// so and leaves only Cancel, as nothing it holds can be stored any more.
UserAnswer goneUser(const QString& what)
{
    UserAnswer out;
    out.message = ui::MessageBoxRequest{
        what + QStringLiteral(" no longer exists on the server: another user has deleted it. "
                              "Nothing was stored."),
        ui::vbInformation, QStringLiteral("Profile not updated")};
    out.gone = true;
    return out;
}

} // namespace

UserAnswer frmUserUpdateUserLogic::UpdateUser(UserProfileFields& f, const Ask& ask)
{
    UserAnswer out;
    if (!profile_) return out;
    if (!departmentAllows(f)) {
        out.message = plainBox(QStringLiteral("Department is required"));
        out.focus = UserField::Department;
        return out;
    }
    if (auto unstorable = unstorableText(f, false)) {
        out.message = std::move(unstorable->second);
        out.focus = unstorable->first;
        return out;
    }
    // A span that ended is what the server holds for a retired user: it blocks OK only when
    // this dialog changed the span (or enabled the user again), never when left as loaded.
    const bool periodTouched = f.limitSpan != shown_.limitSpan || f.start != shown_.start ||
                               f.end != shown_.end || f.enabled != shown_.enabled;
    const bool period = f.enabled && f.limitSpan && periodTouched;
    if (period)
        if (auto failed = checkPeriod(f.start, f.end, today())) {
            out.message = std::move(failed);
            out.focus = UserField::EndDate;
            return out;
        }
    // What this dialog changed is what differs from what it showed; every other value is
    // stored as the server holds it now, which another administrator may have changed (a
    // disable, a forced password change) since this dialog opened.
    const StoredValues edited = touchedOnly(loaded_, storedValuesOf(shown_), storedValuesOf(f));
    const QString what = QStringLiteral("The user ") + f.userId;
    const auto client = connectionOf(Server_);
    if (!client) {
        out.message =
            rereadFailure(what, CallRoute(), QStringLiteral("Unable to get user profile."));
        return out;
    }
    // Through the record store: the profile read again, the other administrator's values
    // kept or asked about, the dialog's rules on the merged profile, and the status.
    const StoreAnswer answer = storeUserProfile(*Server_, userID_, loaded_, edited, ask);
    switch (answer.outcome) {
    case StoreOutcome::Stored:
    case StoreOutcome::NothingToStore: break;
    case StoreOutcome::Cancelled: return out;
    case StoreOutcome::DeletedElsewhere: return goneUser(what);
    case StoreOutcome::RereadFailed:
    case StoreOutcome::RulesBroken:
    case StoreOutcome::LogonEnded:
    case StoreOutcome::Unanswered: out.message = answer.box; return out;
    case StoreOutcome::Refused:
        // The store's own box: it holds what the failed call said of itself, which the
        // calls made since would have replaced ("Automation error").
        if (win::FAILED(answer.hr)) {
            out.message = answer.box;
            return out;
        }
        break;
    }
    const std::int32_t istat = answer.outcome == StoreOutcome::Refused ? answer.status : 0;
    switch (istat) {
    case 0:
        out.message = plainBox(QStringLiteral("User ") + f.userId + QStringLiteral(" Updated"));
        out.done = true;
        return out;
    case -2: return goneUser(what);
    case -3:
        out.message = ui::MessageBoxRequest{
            QStringLiteral("Password must be ") + QString::number(minLength_) +
                QStringLiteral(" to 8 alphanumeric characters"),
            ui::vbExclamation, QStringLiteral("Password validation error")};
        return out;
    default:
        out.message = ui::MessageBoxRequest{
            answer.boxText(QStringLiteral("User Profile Update Failure")), ui::vbExclamation,
            QStringLiteral("Error: ") + QString::number(istat)};
        return out;
    }
}

} // namespace desk
