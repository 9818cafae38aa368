#include "desk/users/frmUserUpdateUserLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/clsServer.h"
#include "desk/users/UserDialogs.h"

namespace desk {

UpdateUserOpening frmUserUpdateUserLogic::Load()
{
    UpdateUserOpening out;
    qvlink::IClient* client = connectionOf(Server_);
    if (!client)
        return closingWith<UpdateUserOpening>(
            criticalBox(QStringLiteral("Internal error, Serveri Object is required.")));
    const std::int16_t level = Server_->AuthorityLevel();
    com::Variant made;
    std::int32_t istat = -1;
    if (const win::HRESULT hr = client->GetUserProfile(toBstr(userID_).get(), &made, &istat);
        win::FAILED(hr))
        return closingWith<UpdateUserOpening>(callFailedBox(hr));
    if (istat == 0) profile_ = objectOf<qvlink::IUserProfile>(made);
    if (istat < 0 || !profile_)
        return closingWith<UpdateUserOpening>(
            criticalBox(QStringLiteral("Unable to get user profile.")));

    // Without the logon defaults nothing can be shown for change: the dialog closes rather
    // than offer an Update that would send an empty profile.
    const auto rules = readPasswordRules(client);
    if (const auto* failed = std::get_if<ui::MessageBoxRequest>(&rules))
        return closingWith<UpdateUserOpening>(*failed);
    minLength_ = std::get<PasswordRules>(rules).minLength;
    const std::int32_t neverExpires = std::get<PasswordRules>(rules).neverExpires;

    UserProfileFields& f = out.fields = readProfileFields(*profile_);
    f.userId = userID_;
    if (!f.start.isValid()) f.start = today();
    if (!f.end.isValid()) f.end = today();
    UserProfileRights& r = out.rights;
    const bool other = level == 1 && userID_ != Server_->userID();
    r.enabledBox = other;
    if (other) {
        out.departments = LoadDepartments(*client);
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
    return out;
}

bool frmUserUpdateUserLogic::CanUpdate(UserProfileFields& f) const
{
    return departmentAllows(f);
}

UserAnswer frmUserUpdateUserLogic::UpdateUser(UserProfileFields& f)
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
    const bool period = f.enabled && f.limitSpan;
    if (period) {
        if (auto failed = checkPeriod(f.start, f.end, today())) {
            out.message = std::move(failed);
            out.focus = UserField::EndDate;
            return out;
        }
        (void)profile_->SetExpDateMarker();
    }
    (void)profile_->put_StartDate(period ? dayNumber(f.start) : 0);
    (void)profile_->put_EndDate(period ? dayNumber(f.end) : 0);
    writeProfileFields(*profile_, f);
    std::int32_t istat = -1;
    if (const win::HRESULT hr = profile_->Update(&istat); win::FAILED(hr)) {
        out.message = callFailedBox(hr);
        return out;
    }
    switch (istat) {
    case 0:
        out.message = plainBox(QStringLiteral("User ") + f.userId + QStringLiteral(" Updated"));
        out.done = true;
        return out;
    case -2:
        out.message =
            ui::MessageBoxRequest{QStringLiteral("User Profile does not exist"), ui::vbInformation,
                                  QStringLiteral("Profile not updated")};
        return out;
    case -3:
        out.message = ui::MessageBoxRequest{
            QStringLiteral("Password must be ") + QString::number(minLength_) +
                QStringLiteral(" to 8 alphanumeric characters"),
            ui::vbExclamation, QStringLiteral("Password validation error")};
        return out;
    default:
        out.message =
            ui::MessageBoxRequest{QStringLiteral("User Profile Update Failure"), ui::vbExclamation,
                                  QStringLiteral("Error: ") + QString::number(istat)};
        return out;
    }
}

} // namespace desk
