/*
 * Exposes one user profile to automation callers and saves it through the session. Property
 * methods pass a CQuivUserProfile member to four helpers that check for a profile, convert text
 * and make the call; setters change only the held profile. Add and Update share Save, which sends
 * the whole profile and turns the server's status into the one the caller sees. Bind accepts
 * missing pointers, so the members test for them on use.
 */
#include "qvlink/automation/CUserProfile.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kUserProfile{CLSID_UserProfile, IID_IUserProfile};
constexpr MemberError kUserProfileNotInitialized{"User profile object not initialized", 0, false,
                                                 ErrorCode::Checked};

// Server statuses of a save, and the status each gives Add and Update.
constexpr std::uint16_t kExists = 45;
constexpr std::uint16_t kNotFound = 46;
constexpr std::uint16_t kPasswordTooShort = 50;
constexpr std::uint16_t kRefused = 52;

// The same result can mean different things by operation: status 45 gives -2 for Add but a plain
// failure for Update, and status 46 gives the reverse. A caller must therefore read -2 as "already
// exists" after Add and "not found" after Update.
std::int32_t saveStatus(std::uint16_t status, bool add)
{
    switch (status) {
    case 0: return kIstatOk;
    case kExists: return add ? -2 : kIstatFailed;
    case kNotFound: return add ? kIstatFailed : -2;
    // This result is the same for both operations.
    case kPasswordTooShort: return -3;
    // What the server refuses with 52 it does not say; the desktop program shows nothing
    // for it, and Update counts it as a plain failure.
    case kRefused: return add ? -4 : kIstatFailed;
    // Statuses not listed above become the general failure, so the caller does not learn the
    // server's number.
    default: return kIstatFailed;
    }
}

} // namespace

// Takes over sole ownership of the profile; one bound earlier is destroyed.
void CUserProfile::Bind(SessionRef session, std::unique_ptr<CQuivUserProfile> profile)
{
    session_ = std::move(session);
    profile_ = std::move(profile);
}

// Serves the text getters. `get` points to a const-style reader of the record, and the result goes
// out as a new string.
HRESULT CUserProfile::GetText(BSTR* value, TextGet get)
{
    return getterMember(CLSID_UserProfile, value, [&] {
        if (!profile_) return raise(kUserProfile, kUserProfileNotInitialized);
        return newString(value, (profile_.get()->*get)());
    });
}

// Serves the text setters. The text is converted to ANSI first, and nothing reaches the server
// until Add or Update.
HRESULT CUserProfile::PutText(BSTR value, TextSet set)
{
    return com::guardedMember(CLSID_UserProfile, [&] {
        if (!profile_) return raise(kUserProfile, kUserProfileNotInitialized);
        (profile_.get()->*set)(ansiOf(value));
        return win::S_OK;
    });
}

// Unlike the numeric getters of CTestFld, this raises an error for a missing profile and does not
// answer 0.
HRESULT CUserProfile::GetNumber(std::int32_t* value, NumberGet get)
{
    return getterMember(CLSID_UserProfile, value, [&] {
        if (!profile_) return raise(kUserProfile, kUserProfileNotInitialized);
        *value = (profile_.get()->*get)();
        return win::S_OK;
    });
}

HRESULT CUserProfile::PutNumber(std::int32_t value, NumberSet set)
{
    return com::guardedMember(CLSID_UserProfile, [&] {
        if (!profile_) return raise(kUserProfile, kUserProfileNotInitialized);
        (profile_.get()->*set)(value);
        return win::S_OK;
    });
}

HRESULT CUserProfile::get_AuthorityLevel(BSTR* value)
{
    // AuthLevel names both a getter and a setter; the parameter types TextGet and TextSet choose
    // between them here and in the properties below.
    return GetText(value, &CQuivUserProfile::AuthLevel);
}
HRESULT CUserProfile::put_AuthorityLevel(BSTR value)
{
    return PutText(value, &CQuivUserProfile::AuthLevel);
}
HRESULT CUserProfile::get_Comments(BSTR* value)
{
    return GetText(value, &CQuivUserProfile::Comments);
}
HRESULT CUserProfile::put_Comments(BSTR value)
{
    return PutText(value, &CQuivUserProfile::Comments);
}
HRESULT CUserProfile::get_Department(BSTR* value)
{
    return GetText(value, &CQuivUserProfile::Department);
}
HRESULT CUserProfile::put_Department(BSTR value)
{
    return PutText(value, &CQuivUserProfile::Department);
}
HRESULT CUserProfile::get_Name(BSTR* value)
{
    return GetText(value, &CQuivUserProfile::Name);
}
HRESULT CUserProfile::put_Name(BSTR value)
{
    return PutText(value, &CQuivUserProfile::Name);
}
HRESULT CUserProfile::get_UserID(BSTR* value)
{
    return GetText(value, &CQuivUserProfile::UserID);
}
HRESULT CUserProfile::put_UserID(BSTR value)
{
    return PutText(value, &CQuivUserProfile::UserID);
}
HRESULT CUserProfile::get_Phone(BSTR* value)
{
    return GetText(value, &CQuivUserProfile::Phone);
}
HRESULT CUserProfile::put_Phone(BSTR value)
{
    return PutText(value, &CQuivUserProfile::Phone);
}
HRESULT CUserProfile::put_PassWord(BSTR value)
{
    // The password can be set but not read back through this object, as no matching getter stands
    // beside it.
    return PutText(value, &CQuivUserProfile::Password);
}

HRESULT CUserProfile::Save(std::int32_t* istat, bool add)
{
    return istatMember(CLSID_UserProfile, istat, kIstatFailed, [&] {
        if (!profile_) return raise(kUserProfile, kUserProfileNotInitialized);
        // A missing session is reported by the failure status with S_OK, whereas a missing profile
        // raises an error.
        if (!session_) return win::S_OK;
        // The profile stays as it is, its password-changed mark included, so a later save
        // sends the password again.
        return storeAnswer(
            kUserProfile, *session_,
            [&] { return saveStatus(session_->InsertUserProfile(*profile_, add ? 1 : 0), add); },
            istat);
    });
}

HRESULT CUserProfile::Add(std::int32_t* istat)
{
    // The flag selects both the request sent to the server and the way its answer is translated,
    // so the two always agree.
    return Save(istat, true);
}
HRESULT CUserProfile::Update(std::int32_t* istat)
{
    return Save(istat, false);
}

HRESULT CUserProfile::get_PasswordChangedTime(std::int32_t* value)
{
    // Goes round GetNumber: a missing profile yields 0 with S_OK here, not an error. The property
    // has no setter beside it.
    if (!value) return win::E_POINTER;
    *value = profile_ ? profile_->PasswordChangedTime() : 0;
    return win::S_OK;
}

HRESULT CUserProfile::get_PasswordExpires(std::int32_t* value)
{
    return GetNumber(value, &CQuivUserProfile::PasswordExpires);
}
HRESULT CUserProfile::put_PasswordExpires(std::int32_t value)
{
    return PutNumber(value, &CQuivUserProfile::PasswordExpires);
}
HRESULT CUserProfile::get_PasswordRequiresChange(std::int32_t* value)
{
    return GetNumber(value, &CQuivUserProfile::PasswordRequiresChange);
}
HRESULT CUserProfile::put_PasswordRequiresChange(std::int32_t value)
{
    return PutNumber(value, &CQuivUserProfile::PasswordRequiresChange);
}
HRESULT CUserProfile::get_Enabled(std::int32_t* value)
{
    return GetNumber(value, &CQuivUserProfile::Enabled);
}
HRESULT CUserProfile::put_Enabled(std::int32_t value)
{
    return PutNumber(value, &CQuivUserProfile::Enabled);
}
HRESULT CUserProfile::get_AllAccess(std::int32_t* value)
{
    return GetNumber(value, &CQuivUserProfile::AllAccess);
}
HRESULT CUserProfile::put_AllAccess(std::int32_t value)
{
    return PutNumber(value, &CQuivUserProfile::AllAccess);
}
HRESULT CUserProfile::get_StartDate(std::int32_t* value)
{
    // Dates pass through as plain integers; neither setter compares the start with the end.
    return GetNumber(value, &CQuivUserProfile::startDate);
}
HRESULT CUserProfile::put_StartDate(std::int32_t value)
{
    return PutNumber(value, &CQuivUserProfile::startDate);
}
HRESULT CUserProfile::get_EndDate(std::int32_t* value)
{
    return GetNumber(value, &CQuivUserProfile::endDate);
}
HRESULT CUserProfile::put_EndDate(std::int32_t value)
{
    return PutNumber(value, &CQuivUserProfile::endDate);
}

HRESULT CUserProfile::SetExpDateMarker()
{
    return com::guardedMember(CLSID_UserProfile, [&] {
        if (!profile_) return raise(kUserProfile, kUserProfileNotInitialized);
        // Changes only the held profile, like the setters, so a save has to follow for the server
        // to learn of it.
        profile_->SetExpDateMarker();
        return win::S_OK;
    });
}

} // namespace qvlink
