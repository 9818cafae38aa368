/*
 * Declares the COM object that presents one CQuivUserProfile through the IUserProfile properties.
 * Bind supplies the session and the profile the members work on. The private text and number
 * helpers take a pointer to the CQuivUserProfile member to call, so one getter and one setter per
 * kind can serve many properties. Add and Update have Save in common, told apart by its flag.
 */
#pragma once
// UserProfile: one user's profile as an administrator edits it. Puts change only the
// profile held here; Add and Update send it whole and may be repeated.
#include "qvlink/automation/QvLinkUsers.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivUserProfile.h"

#include <memory>
#include <string_view>

namespace qvlink {

class CUserProfile
    : public com::Object<CUserProfile, IUserProfile, com::SupportErrorInfoFor<IUserProfile>> {
public:
    // The profile is owned: deleted with the object, or when it is bound again.
    void Bind(SessionRef session, std::unique_ptr<CQuivUserProfile> profile);

    HRESULT get_AuthorityLevel(BSTR* value) override;
    HRESULT put_AuthorityLevel(BSTR value) override;
    HRESULT get_Comments(BSTR* value) override;
    HRESULT put_Comments(BSTR value) override;
    HRESULT get_Department(BSTR* value) override;
    HRESULT put_Department(BSTR value) override;
    HRESULT get_Name(BSTR* value) override;
    HRESULT put_Name(BSTR value) override;
    HRESULT get_UserID(BSTR* value) override;
    HRESULT put_UserID(BSTR value) override;
    HRESULT get_Phone(BSTR* value) override;
    HRESULT put_Phone(BSTR value) override;
    // Write only: the class declares no getter, so a caller cannot read the password back through
    // this object.
    HRESULT put_PassWord(BSTR value) override;
    HRESULT Add(std::int32_t* istat) override;
    HRESULT Update(std::int32_t* istat) override;
    // Has no matching put, unlike the two password settings below, so a caller can only read it.
    HRESULT get_PasswordChangedTime(std::int32_t* value) override;
    HRESULT get_PasswordExpires(std::int32_t* value) override;
    HRESULT put_PasswordExpires(std::int32_t value) override;
    HRESULT get_PasswordRequiresChange(std::int32_t* value) override;
    HRESULT put_PasswordRequiresChange(std::int32_t value) override;
    HRESULT get_Enabled(std::int32_t* value) override;
    HRESULT put_Enabled(std::int32_t value) override;
    HRESULT get_AllAccess(std::int32_t* value) override;
    HRESULT put_AllAccess(std::int32_t value) override;
    HRESULT get_StartDate(std::int32_t* value) override;
    HRESULT put_StartDate(std::int32_t value) override;
    HRESULT get_EndDate(std::int32_t* value) override;
    HRESULT put_EndDate(std::int32_t value) override;
    HRESULT SetExpDateMarker() override;

private:
    using TextGet = std::string (CQuivUserProfile::*)() const;
    using TextSet = void (CQuivUserProfile::*)(std::string_view);
    using NumberGet = std::int32_t (CQuivUserProfile::*)() const;
    using NumberSet = void (CQuivUserProfile::*)(std::int32_t);
    HRESULT GetText(BSTR* value, TextGet get);
    // The setter gets a string_view, so it must copy whatever it keeps beyond the call.
    HRESULT PutText(BSTR value, TextSet set);
    HRESULT GetNumber(std::int32_t* value, NumberGet get);
    HRESULT PutNumber(std::int32_t value, NumberSet set);
    // Add (insert 1) or Update (insert 0).
    HRESULT Save(std::int32_t* istat, bool add);

    SessionRef session_;
    // Declared after session_, so it is destroyed first, while session_ is still held.
    std::unique_ptr<CQuivUserProfile> profile_;
};

} // namespace qvlink
