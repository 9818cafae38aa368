/*
 * Declares five COM automation interfaces, each a pure virtual struct over IDispatch followed by a
 * dispatch table that ties dispids and member names to the same methods. An early-bound caller
 * reaches a member by its vtable slot and a script by name or dispid, so the struct and its table
 * have to be changed together. Property puts return only an HRESULT, while the members that add,
 * update, save, assign or walk also give a status through their last parameter. Add, Update and
 * Save take no data of their own and so work from what the object already holds.
 */
#pragma once
// One family of QvLinkLib's interfaces (QvLinkLib.h includes them all): users and their
// administration, user profiles, the report groups of a user or of profiles and users,
// the server-wide logon policy and the export templates a user chose.
#include "platform/com/DispatchTable.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkIds.h"

#include <cstdint>

namespace qvlink {

// One user's profile, added or updated on the server as a whole.
struct IUserProfile : IDispatch {
    // The IID stands for exactly this vtable layout. A client that got the interface through
    // QueryInterface calls by slot, so a changed layout under the same IID would make it call the
    // wrong member.
    static constexpr com::IID kIid = IID_IUserProfile;

    // Declaration order is vtable order. IDispatch takes the first seven slots (three of IUnknown,
    // four of its own), so this getter is at index 7 and its put at index 8; inserting or moving a
    // member shifts all those after it for callers already built. The BSTR a getter gives belongs
    // to the caller, who frees it.
    virtual HRESULT get_AuthorityLevel(BSTR* value) = 0;
    virtual HRESULT put_AuthorityLevel(BSTR value) = 0;
    virtual HRESULT get_Comments(BSTR* value) = 0;
    virtual HRESULT put_Comments(BSTR value) = 0;
    virtual HRESULT get_Department(BSTR* value) = 0;
    virtual HRESULT put_Department(BSTR value) = 0;
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    virtual HRESULT get_UserID(BSTR* value) = 0;
    virtual HRESULT put_UserID(BSTR value) = 0;
    virtual HRESULT get_Phone(BSTR* value) = 0;
    virtual HRESULT put_Phone(BSTR value) = 0;
    // Write-only: there is no getter, and dispid 7 in the table has a propput entry alone, so a
    // password can be set through this interface but not read back.
    virtual HRESULT put_PassWord(BSTR value) = 0;
    // The user's data is not passed here: it has to be in the object through the puts before Add
    // or Update is called, and istat is the one out value that comes back.
    virtual HRESULT Add(std::int32_t* istat) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;
    // Read-only, the reverse of the password itself: dispid 0xa has a propget entry and no
    // propput.
    virtual HRESULT get_PasswordChangedTime(std::int32_t* value) = 0;
    // The yes/no properties are 32-bit integers, not VARIANT_BOOL. Standard Automation conversion
    // turns a script's True into -1, not 1, so code that takes these values should not count on 1
    // alone.
    virtual HRESULT get_PasswordExpires(std::int32_t* value) = 0;
    virtual HRESULT put_PasswordExpires(std::int32_t value) = 0;
    virtual HRESULT get_PasswordRequiresChange(std::int32_t* value) = 0;
    virtual HRESULT put_PasswordRequiresChange(std::int32_t value) = 0;
    virtual HRESULT get_Enabled(std::int32_t* value) = 0;
    virtual HRESULT put_Enabled(std::int32_t value) = 0;
    virtual HRESULT get_AllAccess(std::int32_t* value) = 0;
    virtual HRESULT put_AllAccess(std::int32_t value) = 0;
    // The dates travel as 32-bit integers, not as Automation DATE values (doubles), so an
    // early-bound caller has to convert a DATE itself.
    virtual HRESULT get_StartDate(std::int32_t* value) = 0;
    virtual HRESULT put_StartDate(std::int32_t value) = 0;
    virtual HRESULT get_EndDate(std::int32_t* value) = 0;
    virtual HRESULT put_EndDate(std::int32_t value) = 0;
    // Takes no argument and gives no status, so the HRESULT is the one sign of failure; its table
    // entry accordingly has no com::retval.
    virtual HRESULT SetExpDateMarker() = 0;

protected:
    // Protected, so that nobody can delete the object through an interface pointer; its life ends
    // by Release. Not virtual, because a virtual destructor would add entries to the vtable and
    // break the COM layout.
    ~IUserProfile() = default;
};

// A get and a put share one dispid and are told apart by the kind of invocation: the 29 methods
// above use only 17 dispids, 1 to 0x11. Scripts and compiled callers may keep these numbers, so a
// new member needs a new dispid, not a reused one.
QV_DISPATCH_TABLE(
    IUserProfile, com::propget<&IUserProfile::get_AuthorityLevel>(1, "AuthorityLevel"),
    com::propput<&IUserProfile::put_AuthorityLevel>(1, "AuthorityLevel"),
    com::propget<&IUserProfile::get_Comments>(2, "Comments"),
    com::propput<&IUserProfile::put_Comments>(2, "Comments"),
    com::propget<&IUserProfile::get_Department>(3, "Department"),
    com::propput<&IUserProfile::put_Department>(3, "Department"),
    com::propget<&IUserProfile::get_Name>(4, "Name"),
    com::propput<&IUserProfile::put_Name>(4, "Name"),
    com::propget<&IUserProfile::get_UserID>(5, "UserID"),
    com::propput<&IUserProfile::put_UserID>(5, "UserID"),
    com::propget<&IUserProfile::get_Phone>(6, "Phone"),
    com::propput<&IUserProfile::put_Phone>(6, "Phone"),
    com::propput<&IUserProfile::put_PassWord>(7, "PassWord"),
    com::method<&IUserProfile::Add, com::retval>(8, "Add"),
    com::method<&IUserProfile::Update, com::retval>(9, "Update"),
    com::propget<&IUserProfile::get_PasswordChangedTime>(0xa, "PasswordChangedTime"),
    com::propget<&IUserProfile::get_PasswordExpires>(0xb, "PasswordExpires"),
    com::propput<&IUserProfile::put_PasswordExpires>(0xb, "PasswordExpires"),
    com::propget<&IUserProfile::get_PasswordRequiresChange>(0xc, "PasswordRequiresChange"),
    com::propput<&IUserProfile::put_PasswordRequiresChange>(0xc, "PasswordRequiresChange"),
    com::propget<&IUserProfile::get_Enabled>(0xd, "Enabled"),
    com::propput<&IUserProfile::put_Enabled>(0xd, "Enabled"),
    com::propget<&IUserProfile::get_AllAccess>(0xe, "AllAccess"),
    com::propput<&IUserProfile::put_AllAccess>(0xe, "AllAccess"),
    com::propget<&IUserProfile::get_StartDate>(0xf, "StartDate"),
    com::propput<&IUserProfile::put_StartDate>(0xf, "StartDate"),
    com::propget<&IUserProfile::get_EndDate>(0x10, "EndDate"),
    com::propput<&IUserProfile::put_EndDate>(0x10, "EndDate"),
    com::method<&IUserProfile::SetExpDateMarker>(0x11, "SetExpDateMarker"))

// The report groups assigned to one user.
struct IUserProfileInfo : IDispatch {
    static constexpr com::IID kIid = IID_IUserProfileInfo;

    // There is no put: a caller cannot turn this object to another user through the interface.
    virtual HRESULT get_UserID(BSTR* value) = 0;
    // The walk takes no position from the caller, so the object has to remember it: GetFirst
    // begins, GetNext goes on, and two loops over one object would disturb each other. The name
    // comes in a VARIANT so that script variables can receive it.
    virtual HRESULT GetFirstGroupName(VARIANT* pvarGroupName, std::int32_t* istat) = 0;
    virtual HRESULT GetNextGroupName(VARIANT* pvarGroupName, std::int32_t* istat) = 0;
    virtual HRESULT AssignReportGroup(BSTR GroupName, std::int32_t* istat) = 0;
    virtual HRESULT UnassignReportGroup(BSTR GroupName, std::int32_t* istat) = 0;
    // Has no name parameter, unlike the assign members, so it can work only from what the object
    // holds.
    virtual HRESULT Update(std::int32_t* istat) = 0;

protected:
    ~IUserProfileInfo() = default;
};

// com::retval marks istat as the member's result: a script writes status =
// info.AssignReportGroup(name) and passes one argument, while a vtable caller passes two.
QV_DISPATCH_TABLE(
    IUserProfileInfo, com::propget<&IUserProfileInfo::get_UserID>(1, "UserID"),
    com::method<&IUserProfileInfo::GetFirstGroupName, com::retval>(2, "GetFirstGroupName"),
    com::method<&IUserProfileInfo::GetNextGroupName, com::retval>(3, "GetNextGroupName"),
    com::method<&IUserProfileInfo::AssignReportGroup, com::retval>(4, "AssignReportGroup"),
    com::method<&IUserProfileInfo::UnassignReportGroup, com::retval>(5, "UnassignReportGroup"),
    com::method<&IUserProfileInfo::Update, com::retval>(6, "Update"))

// One report group with the report profiles and the users assigned to it.
struct IReportGroupInfo : IDispatch {
    static constexpr com::IID kIid = IID_IReportGroupInfo;

    // Unlike the user ID of IUserProfileInfo, the name can be written here as well as read.
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    // Profiles and users have a First/Next pair each; a loop must keep to one pair, since the
    // names come back as plain VARIANTs that do not tell which list they are from.
    virtual HRESULT GetFirstReportProfileName(VARIANT* pvarReportProfileName,
                                              std::int32_t* istat) = 0;
    virtual HRESULT GetNextReportProfileName(VARIANT* pvarReportProfileName,
                                             std::int32_t* istat) = 0;
    virtual HRESULT GetFirstUserID(VARIANT* pvarUserID, std::int32_t* istat) = 0;
    virtual HRESULT GetNextUserID(VARIANT* pvarUserID, std::int32_t* istat) = 0;
    // The same relation that IUserProfileInfo::AssignReportGroup edits from the user's side: here
    // the group is the object and the user the argument.
    virtual HRESULT AssignUser(BSTR UserID, std::int32_t* istat) = 0;
    virtual HRESULT UnassignUser(BSTR UserID, std::int32_t* istat) = 0;
    virtual HRESULT AssignReportProfile(BSTR ProfileName, std::int32_t* istat) = 0;
    virtual HRESULT UnassignReportProfile(BSTR ProfileName, std::int32_t* istat) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;

protected:
    ~IReportGroupInfo() = default;
};

// Dispids are not vtable positions: Name uses 1 for both get and put, so Update, the eleventh
// method, is 0xa (10).
QV_DISPATCH_TABLE(
    IReportGroupInfo, com::propget<&IReportGroupInfo::get_Name>(1, "Name"),
    com::propput<&IReportGroupInfo::put_Name>(1, "Name"),
    com::method<&IReportGroupInfo::GetFirstReportProfileName, com::retval>(
        2, "GetFirstReportProfileName"),
    com::method<&IReportGroupInfo::GetNextReportProfileName, com::retval>(
        3, "GetNextReportProfileName"),
    com::method<&IReportGroupInfo::GetFirstUserID, com::retval>(4, "GetFirstUserID"),
    com::method<&IReportGroupInfo::GetNextUserID, com::retval>(5, "GetNextUserID"),
    com::method<&IReportGroupInfo::AssignUser, com::retval>(6, "AssignUser"),
    com::method<&IReportGroupInfo::UnassignUser, com::retval>(7, "UnassignUser"),
    com::method<&IReportGroupInfo::AssignReportProfile, com::retval>(8, "AssignReportProfile"),
    com::method<&IReportGroupInfo::UnassignReportProfile, com::retval>(9, "UnassignReportProfile"),
    com::method<&IReportGroupInfo::Update, com::retval>(0xa, "Update"))

// The server-wide logon policy.
struct ILogonDefaults : IDispatch {
    static constexpr com::IID kIid = IID_ILogonDefaults;

    virtual HRESULT get_PasswordMinLength(std::int32_t* value) = 0;
    virtual HRESULT put_PasswordMinLength(std::int32_t value) = 0;
    // Duration and never-expires are separate properties with dispids of their own, so a caller
    // that changes one should look at the other too.
    virtual HRESULT get_PasswordDuration(std::int32_t* value) = 0;
    virtual HRESULT put_PasswordDuration(std::int32_t value) = 0;
    virtual HRESULT get_PasswordNeverExpires(std::int32_t* value) = 0;
    virtual HRESULT put_PasswordNeverExpires(std::int32_t value) = 0;
    virtual HRESULT get_IdleLogoffTime(std::int32_t* value) = 0;
    virtual HRESULT put_IdleLogoffTime(std::int32_t value) = 0;
    virtual HRESULT get_LogonAttempts(std::int32_t* value) = 0;
    virtual HRESULT put_LogonAttempts(std::int32_t value) = 0;
    virtual HRESULT get_UserIdAsPassword(std::int32_t* value) = 0;
    virtual HRESULT put_UserIdAsPassword(std::int32_t value) = 0;
    // The puts give no status; the outcome of storing the policy is reported here, in istat. The
    // member is called Save, not Update as in the other interfaces, which matters to callers that
    // bind by name.
    virtual HRESULT Save(std::int32_t* istat) = 0;

protected:
    ~ILogonDefaults() = default;
};

// Six get/put pairs and Save make 13 methods on 7 dispids.
QV_DISPATCH_TABLE(
    ILogonDefaults, com::propget<&ILogonDefaults::get_PasswordMinLength>(1, "PasswordMinLength"),
    com::propput<&ILogonDefaults::put_PasswordMinLength>(1, "PasswordMinLength"),
    com::propget<&ILogonDefaults::get_PasswordDuration>(2, "PasswordDuration"),
    com::propput<&ILogonDefaults::put_PasswordDuration>(2, "PasswordDuration"),
    com::propget<&ILogonDefaults::get_PasswordNeverExpires>(3, "PasswordNeverExpires"),
    com::propput<&ILogonDefaults::put_PasswordNeverExpires>(3, "PasswordNeverExpires"),
    com::propget<&ILogonDefaults::get_IdleLogoffTime>(4, "IdleLogoffTime"),
    com::propput<&ILogonDefaults::put_IdleLogoffTime>(4, "IdleLogoffTime"),
    com::propget<&ILogonDefaults::get_LogonAttempts>(5, "LogonAttempts"),
    com::propput<&ILogonDefaults::put_LogonAttempts>(5, "LogonAttempts"),
    com::propget<&ILogonDefaults::get_UserIdAsPassword>(6, "UserIdAsPassword"),
    com::propput<&ILogonDefaults::put_UserIdAsPassword>(6, "UserIdAsPassword"),
    com::method<&ILogonDefaults::Save, com::retval>(7, "Save"))

// The export templates the logged-on user chose for one report profile.
struct IUserExpTempList : IDispatch {
    static constexpr com::IID kIid = IID_IUserExpTempList;

    // Each step gives a name and a number together, in two VARIANTs, so a caller passes variables
    // for both even when it needs one.
    virtual HRESULT GetFirstExportTemplate(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                           std::int32_t* piStat) = 0;
    virtual HRESULT GetNextExportTemplate(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                          std::int32_t* piStat) = 0;
    // Assigning and unassigning go by the name alone; the number the walk gives is not asked for.
    virtual HRESULT AssignExportTemplate(BSTR bstrExportTemplateName, std::int32_t* istat) = 0;
    virtual HRESULT UnassignExportTemplate(BSTR bstrExportTemplateName, std::int32_t* istat) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;

protected:
    ~IUserExpTempList() = default;
};

// Only piStat is the result, so the two VARIANTs of a walk step stay arguments. IDispatch::Invoke
// passes arguments last first: ExpTempNum arrives as rgvarg[0] and ExpTempName as rgvarg[1].
QV_DISPATCH_TABLE(
    IUserExpTempList,
    com::method<&IUserExpTempList::GetFirstExportTemplate, com::retval>(1,
                                                                        "GetFirstExportTemplate"),
    com::method<&IUserExpTempList::GetNextExportTemplate, com::retval>(2, "GetNextExportTemplate"),
    com::method<&IUserExpTempList::AssignExportTemplate, com::retval>(3, "AssignExportTemplate"),
    com::method<&IUserExpTempList::UnassignExportTemplate, com::retval>(4,
                                                                        "UnassignExportTemplate"),
    com::method<&IUserExpTempList::Update, com::retval>(5, "Update"))

} // namespace qvlink
