/*
 * Carries a user's profile between its 196-byte wire form, a plain record and the object callers
 * work with. The password travels one way: decode leaves it empty and the constructors do not take
 * it, while Password, GetUserProfileDef and encode carry a newly set one out.
 */
#include "core/CQuivUserProfile.h"

#include "core/TrimRight.h"

namespace qvlink {

bool UserProfileRecord::decode(WireReader& r, std::size_t at) {
    if (!r.require(at, Size)) return false;
    userId = r.text(at + 0, 9);
    // The name is read from its own field only: a name that fills its field without a
    // terminator must not run on into the password field behind it.
    name = r.text(at + 9, 51);
    // The nine bytes at offset 60 are skipped on purpose. Clearing the member matters when a
    // record is reused, as it could still hold a password from before.
    password.clear();
    phone = r.text(at + 69, 16);
    comments = r.text(at + 85, 56);
    authLevel = r.text(at + 141, 2);
    department = r.text(at + 143, 21);
    passwordExpires = r.i32(at + 164);
    passwordChangedTime = r.i32(at + 168);
    enabled = r.i32(at + 172);
    passwordRequiresChange = r.i32(at + 176);
    allAccess = r.i32(at + 180);
    expDateMarker = r.i32(at + 184);
    startDate = r.i32(at + 188);
    endDate = r.i32(at + 192);
    return r.ok();
}

void UserProfileRecord::encode(WireWriter& w, std::size_t at) const {
    w.text(at + 0, 9, userId);
    w.text(at + 9, 51, name);
    // The name field ends at 9 + 51 = 60, where the password begins, so a change to the name's
    // width would shift or overwrite it.
    w.text(at + 60, 9, password);
    w.text(at + 69, 16, phone);
    w.text(at + 85, 56, comments);
    w.text(at + 141, 2, authLevel);
    w.text(at + 143, 21, department);
    w.i32(at + 164, passwordExpires);
    w.i32(at + 168, passwordChangedTime);
    w.i32(at + 172, enabled);
    w.i32(at + 176, passwordRequiresChange);
    w.i32(at + 180, allAccess);
    w.i32(at + 184, expDateMarker);
    w.i32(at + 188, startDate);
    w.i32(at + 192, endDate);
}

// The order of the integer arguments differs from that of the record: passwordRequiresChange comes
// before passwordExpires here, and enabled before passwordChangedTime. They share one type, so the
// compiler does not notice a swap.
CQuivUserProfile::CQuivUserProfile(std::string_view userId, std::string_view name,
                                   std::string_view phone, std::string_view comments,
                                   std::string_view authLevel, std::string_view department,
                                   std::int32_t passwordRequiresChange,
                                   std::int32_t passwordExpires, std::int32_t enabled,
                                   std::int32_t passwordChangedTime, std::int32_t allAccess,
                                   std::int32_t expDateMarker, std::int32_t startDate,
                                   std::int32_t endDate)
    : userId_(trimRight(userId)), name_(trimRight(name)), phone_(trimRight(phone)),
      comments_(trimRight(comments)), authLevel_(trimRight(authLevel)),
      department_(trimRight(department)), passwordExpires_(passwordExpires),
      passwordRequiresChange_(passwordRequiresChange), enabled_(enabled),
      passwordChangedTime_(passwordChangedTime), allAccess_(allAccess),
      expDateMarker_(expDateMarker) {
    // The two dates are taken over only when an expiration date is present; otherwise the
    // arguments are dropped and the members keep their initial values, which GetUserProfileDef
    // then hands out. The test stands in the body, after expDateMarker_ has been set.
    if (ExpirationDatePresent()) {
        startDate_ = startDate;
        endDate_ = endDate;
    }
}

// Delegates so that trimming and the date rule apply to decoded records too. The record's password
// is not passed on.
CQuivUserProfile::CQuivUserProfile(const UserProfileRecord& record)
    : CQuivUserProfile(record.userId, record.name, record.phone, record.comments, record.authLevel,
                       record.department, record.passwordRequiresChange, record.passwordExpires,
                       record.enabled, record.passwordChangedTime, record.allAccess,
                       record.expDateMarker, record.startDate, record.endDate) {}

void CQuivUserProfile::GetUserProfileDef(UserProfileRecord& record) const {
    record.userId = userId_;
    record.name = name_;
    // Hands the password out as plain text, so the record should not be kept or logged longer than
    // needed. The passwordChanged_ flag has no place in the record; a caller must ask the object
    // for it.
    record.password = password_;
    record.phone = phone_;
    record.comments = comments_;
    record.authLevel = authLevel_;
    record.department = department_;
    record.passwordExpires = passwordExpires_;
    record.passwordChangedTime = passwordChangedTime_;
    record.enabled = enabled_;
    record.passwordRequiresChange = passwordRequiresChange_;
    record.allAccess = allAccess_;
    record.expDateMarker = expDateMarker_;
    record.startDate = startDate_;
    record.endDate = endDate_;
}

void CQuivUserProfile::Password(std::string_view v) {
    password_ = v;
    // Set on each call, even for an empty or unchanged value, because nothing is compared with the
    // old password.
    passwordChanged_ = 1;
}

} // namespace qvlink
