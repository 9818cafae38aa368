/*
 * Gives test fakes a complete client whose calls all fail until overridden. E_NOTIMPL is a failing
 * HRESULT, so a call a test did not foresee comes back as a failure of the call itself and not as
 * a status from a server. No method here writes through its pointers or keeps anything between
 * calls: what the caller put in its variables before the call is still there after it. A fake that
 * needs state, such as a position in a list, has to hold it in its own members.
 */
#pragma once
// Every member of QvLink's Client answering E_NOTIMPL: the desk's test fakes derive from it
// and override only what their tests use, so that the interface can grow without them.
#include "qvlink/automation/QvLinkLib.h"

#include "platform/com/Object.h"
#include "platform/win/HResult.h"

#include <cstdint>

namespace desk::test {

// Derived is the fake itself, handed on to com::Object: class LogonFake : public
// ClientStub<LogonFake>. The aliases below let the signatures, and those of the fakes, use the
// short names; as the base depends on a template parameter, its own names would not be found
// unqualified here. Every method is marked override, so a changed signature in the interface stops
// the build here. Fakes need the same word on theirs: without it, a method with slightly different
// parameters hides this one and calls through the interface still land here.
template <class Derived> class ClientStub : public com::Object<Derived, qvlink::IClient> {
public:
    using BSTR = com::BSTR;
    using VARIANT = com::VARIANT;
    using HRESULT = win::HRESULT;

    // This pair has no status pointer, so the HRESULT is its whole answer.
    HRESULT OnStartPage(com::IUnknown*) override { return win::E_NOTIMPL; }
    HRESULT OnEndPage() override { return win::E_NOTIMPL; }
    // A fake has two ways to refuse a logon: a failing HRESULT for a call that broke down, or a
    // successful one with a status other than 0 written through the last pointer. Code under test
    // may treat them differently, so a test has to choose.
    HRESULT Logon(BSTR, BSTR, BSTR, const VARIANT&, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // First and Next are overridden separately. With only First replaced, the walk's second step
    // fails with E_NOTIMPL, which is not the same as reaching the end of the list.
    HRESULT GetFirstServer(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextServer(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // The VARIANT taken by reference goes to First alone; a fake whose later steps depend on it
    // must remember it from this call.
    HRESULT GetFirstGroup(VARIANT*, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextGroup(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // The same holds for the string here: GetNextVersion is not told which one the walk was
    // started with.
    HRESULT GetFirstVersion(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextVersion(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // The number is passed by value and the status by pointer, though both are std::int32_t; only
    // the last one can carry an answer back.
    HRESULT OpenReport(BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // The two VARIANT pointers have the same type, so the compiler does not notice when a fake
    // fills them in the wrong order.
    HRESULT GetFirstReportProfile(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextReportProfile(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // Property reads return their value through the only pointer they have. With no status beside
    // it, a fake can report trouble only through the HRESULT.
    HRESULT get_AuthorityLevel(std::int32_t*) override { return win::E_NOTIMPL; }
    // By COM's convention a string returned through BSTR* belongs to the caller, who frees it. An
    // override therefore hands out a newly allocated string each time, not one it keeps.
    HRESULT get_PassWord(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT get_UserName(BSTR*) override { return win::E_NOTIMPL; }
    // GetLastIndexDef, the fourth step of this walk, stands further down among other Last methods;
    // a fake that walks both ways needs it as well.
    HRESULT GetFirstIndexDef(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextIndexDef(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevIndexDef(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetMasterIndexDef(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstMasterIndex(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextMasterIndex(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevMasterIndex(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // Both strings come with First and again with GetLastMasterMatch below, while Next and Prev
    // take neither. A fake that can start from both ends sets its remembered strings in both.
    HRESULT GetFirstMasterMatch(BSTR, BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextMasterMatch(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstUserID(VARIANT*, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextUserID(VARIANT*, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetUserProfile(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // As the caller's VARIANT is left as it was, code under test must look at the HRESULT before
    // it uses what it expects to have been created.
    HRESULT CreateUserProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteUserProfile(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetImageMapping(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // Nothing is stored, so a delete after an insert fails just as the insert did. A test of the
    // pair overrides both and shares a container between them.
    HRESULT InsertReportGroup(BSTR, BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteReportGroup(BSTR, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT DeleteReportProfile(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteReportVersion(BSTR, std::int32_t, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT DeleteImportProfile(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstImportProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextImportProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevImportProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetImportProfile(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateImportProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // The order of the methods in this class has no effect on callers: overriding keeps the slots
    // that qvlink::IClient laid down, so a method may be moved here without harm.
    HRESULT GetLastIndexDef(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastVersion(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevVersion(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastImportProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetReportDefinition(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateReportDefinition(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastMasterIndex(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateMasterIndexDef(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteMasterIndexDef(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    // Two number pointers end this list, the answer and then the status. The stub's failure does
    // not mean that the file is missing; a fake that wants to say so must succeed and write both.
    HRESULT FileExists(BSTR, std::int32_t, std::int32_t*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // Three strings in a row are told apart by position alone, so a fake that records them for a
    // test to check should name its parameters.
    HRESULT ImportFile(BSTR, BSTR, BSTR, std::int32_t, const VARIANT&, const VARIANT&,
                       std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // First takes a string and two VARIANT pointers, Next a single VARIANT pointer: the two steps
    // do not return the same set of values, and a fake cannot share one body between them
    // unchanged.
    HRESULT GetFirstMasterIndexData(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextMasterIndexData(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastMasterIndexData(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // Independent of the three logon methods: a fake that overrides only those still fails here.
    HRESULT ChangePassword(BSTR, BSTR, BSTR, std::int32_t, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstImportFileName(BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextImportFileName(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLogonDefaults(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // The methods ending in Info are separate from those of similar name above. Overriding
    // GetFirstReportProfile does nothing for GetFirstReportProfileInfo, so check which family the
    // code under test calls.
    HRESULT GetFirstReportGroupInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextReportGroupInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateReportGroupInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstReportProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextReportProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstUserProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextUserProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetReportGroupInfo(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetReportProfileInfo(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetUserProfileInfo(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT RemoveServer(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    // These four are read one by one, and each fails by itself. A fake that overrides only the
    // address still answers E_NOTIMPL for both ports and the name.
    HRESULT get_ServerAddress(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT get_LogonServerPort(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_ReportServerPort(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_ServerName(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT GetServerInfo(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GoToVersion(BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // Unlike GetServerInfo it takes no name, so a fake can only hand out a blank object or one
    // prepared beforehand.
    HRESULT CreateServerInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT RecycleReport(BSTR, std::int32_t, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT get_Department(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstArchiveGroup(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextArchiveGroup(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstDepartment(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextDepartment(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevMasterIndexData(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastMasterMatch(BSTR, BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetPrevMasterMatch(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSearchCriteria(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // Like GetFirstGroup, this starts a walk and takes the extra VARIANT, which GetPrevGroup does
    // not repeat.
    HRESULT GetLastGroup(VARIANT*, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetPrevGroup(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastReportProfile(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetPrevReportProfile(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetReportVersion(BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // The GoTo methods take the string or strings to go to. A fake that supports them must leave
    // its position where its Next and Prev will carry on from.
    HRESULT GoToGroup(BSTR, VARIANT*, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GoToReportProfile(BSTR, BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GoToReportProfileInfo(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastReportProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevReportProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // This walk and the supervisor one below have the same signatures, so a fake can serve both
    // from one helper, given a separate position for each.
    HRESULT GetFirstSecurityGroupName(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextSecurityGroupName(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstSupervisorGroupName(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextSupervisorGroupName(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetSecurityGroup(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetSupervisorGroup(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSecurityGroup(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSupervisorGroup(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteSecurityGroup(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteSupervisorGroup(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstSecurityField(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextSecurityField(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSecurityField(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetSecurityField(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteSecurityField(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    // First takes a VARIANT here, where create, get and delete below take three strings; a fake
    // has to read it with that difference in mind.
    HRESULT GetFirstSecurityFieldValue(const VARIANT&, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextSecurityFieldValue(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // Create, get and delete name a value by the same three strings in front, so a fake can use
    // the three together as the key of a map.
    HRESULT CreateSecurityFieldValue(BSTR, BSTR, BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetSecurityFieldValue(BSTR, BSTR, BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT DeleteSecurityFieldValue(BSTR, BSTR, BSTR, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // These two return plain strings through BSTR*, not a VARIANT, so the ownership rule for
    // returned strings applies at each step.
    HRESULT GetFirstSupervisedUser(BSTR, BSTR*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextSupervisedUser(BSTR*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT AssignSupervisor(BSTR, BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT UnassignSupervisor(BSTR, BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    // Create, get and delete share a key of two strings and a number. Two entries that differ only
    // in the number are distinct calls, which a fake has to keep apart.
    HRESULT CreateSecurityIndex(BSTR, BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstSecurityIndexInfo(BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextSecurityIndexInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteSecurityIndex(BSTR, BSTR, std::int32_t, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetSecurityIndex(BSTR, BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // Same parameters as Logon, as has LogonWebClient, but three separate methods: a fake answers
    // only the one it overrides, and a test can tell by that which of them was called.
    HRESULT LogonLanClient(BSTR, BSTR, BSTR, const VARIANT&, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT LogonWebClient(BSTR, BSTR, BSTR, const VARIANT&, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstCustomMatch(BSTR, BSTR, BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextCustomMatch(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // Five VARIANT pointers precede the status. A fake that succeeds but fills only some of them
    // leaves the caller's old contents in the rest.
    HRESULT GetCIDInfoUser(BSTR, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                           std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetCIDInfoReport(BSTR, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                             std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetCIDScript(std::int32_t, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT ChannelConnect(BSTR, BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    // A value put is not remembered: both halves fail. A fake that wants to return what was set
    // overrides the two together and keeps the number in a member.
    HRESULT get_ClientID(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_ClientID(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_ShowLogon(std::int32_t*) override { return win::E_NOTIMPL; }
    // Get and Set are not mirror images: the second pointer is a BSTR when reading and a VARIANT
    // when writing, so a fake must convert between them to return what was stored.
    HRESULT GetGenDefaultCmdSecurity(VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT SetGenDefaultCmdSecurity(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetUserDefaultCmdSecurity(BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT SetUserDefaultCmdSecurity(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetProfileDefaultCmdSecurity(BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT SetProfileDefaultCmdSecurity(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // Takes two strings where the user and the profile forms above take one, so a fake that holds
    // all levels needs a separate store, or a wider key, for this one.
    HRESULT GetUserRptProfileCmdSecurity(BSTR, BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT SetUserRptProfileCmdSecurity(BSTR, BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT DeleteUserDefaultCmdSecurity(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteProfileDefaultCmdSecurity(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstReportProfileForUser(BSTR, BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // Next takes a string here, unlike GetNextReportProfile, so a fake may check it against the
    // one the walk was started with.
    HRESULT GetNextReportProfileForUser(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT DeleteUserRptProfileCmdSecurity(BSTR, BSTR, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // The failure says neither yes nor no. A test whose code branches on this answer has to
    // override it, or it exercises only the path for a failed call.
    HRESULT IsClientLocal(std::int32_t*) override { return win::E_NOTIMPL; }
    // The four Remote methods only read, with the same parameters as their namesakes above. Each
    // is a method of its own: overriding GetGenDefaultCmdSecurity leaves this one failing.
    HRESULT GetRemoteGenDefaultCmdSecurity(VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetRemoteUserDefaultCmdSecurity(BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetRemoteProfileDefaultCmdSecurity(BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetRemoteUserRptProfileCmdSecurity(BSTR, BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    // Has the same signature as GetFirstCustomMatch but is not reached through it; a fake serving
    // both can forward one to the other, and likewise for the Next pair.
    HRESULT GetFirstCustomMatch2(BSTR, BSTR, BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextCustomMatch2(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
};

} // namespace desk::test
