/*
 * Defines two COM interfaces as C++ abstract classes and gives each a dispatch table, so that a
 * caller compiled against the header and a script going through Invoke reach the same members. A
 * session starts with one of the logon members; after it, requests name what they want by key and
 * get values or objects back in VARIANTs, with a status number in the last pointer. Lists are read
 * as walks: a First, Last or GoTo member takes the keys, and Next or Prev goes on from the
 * position the client object keeps. A server registration works differently: its properties are
 * set one by one and a separate call stores them.
 */
#pragma once
// One family of QvLinkLib's interfaces (QvLinkLib.h includes them all): the Client,
// through which a program logs on to a server and reaches everything else, and
// ServerInfo, one server registration for the registration dialogs.
#include "platform/com/DispatchTable.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkIds.h"

#include <cstdint>

namespace qvlink {

// The istat of ImportFile for a file that changed while it was sent.
inline constexpr std::int32_t kImportFileChanged = -2;
// The istat of ImportFile for a file the server imported that changed after its last part
// was sent: the server holds it as it was then, cut short or out of date.
inline constexpr std::int32_t kImportFileChangedWhenSent = -3;
// The istats of ImportFile for a file that was not sent because it could not be opened as one:
// a link another user made, no ordinary file (a folder, a pipe, a device), more than the 4 GB
// an import can announce, or one that could not be read.
inline constexpr std::int32_t kImportFileOthersLink = -4;
// Kept apart from the value for a link so that a caller can tell its user what is wrong with the
// name: this one is about what kind of thing the name leads to, not about who made it.
inline constexpr std::int32_t kImportFileNotOrdinary = -5;
// Concerns the size alone. The file may be readable and ordinary, so trying again without making
// it smaller gives the same answer.
inline constexpr std::int32_t kImportFileTooLarge = -6;
// The lowest of the special import results, which run from -2 to -7 beside the general -1. A
// caller that compares istat with -1 alone would take these for something other than a failure;
// compare with 0 for success and look at the single values afterwards.
inline constexpr std::int32_t kImportFileUnreadable = -7;

// The session object: one per logged-on server.
struct IClient : IDispatch {
    // Lets templates find the interface id from the C++ type. It is the same constant the type
    // library's interface list in ObjectMap.cpp uses, so the two cannot come to differ.
    static constexpr com::IID kIid = IID_IClient;

    // Page hooks of a hosting web page; there is none on this platform.
    virtual HRESULT OnStartPage(IUnknown* piUnk) = 0;
    // The two page hooks take the first places after the IDispatch members. Although no web page
    // hosts the object here, removing them would move each later member up in the vtable, and a
    // program compiled against the present layout would call the wrong function.
    virtual HRESULT OnEndPage() = 0;
    // The last two inputs are VARIANTs because they may be left out: by COM custom an omitted
    // argument arrives as VT_ERROR with DISP_E_PARAMNOTFOUND, a state a BSTR cannot express. Look
    // at the HRESULT before istat. The logon status starts at 0 and not at -1 (MemberSkeleton.h),
    // so a logon that raises an error can leave a 0 behind.
    virtual HRESULT Logon(BSTR Server, BSTR UserID, BSTR PassWord, const VARIANT& ChangePassword,
                          const VARIANT& NewPassword, std::int32_t* istat) = 0;
    // Starts a walk that goes forward only: there is no Last, Prev or GoTo for servers, so going
    // back means starting again here.
    virtual HRESULT GetFirstServer(VARIANT* pServers, std::int32_t* istat) = 0;
    // Has no argument that says which walk it continues. Two loops over the same list on one
    // client object would therefore share one position and disturb each other; use a second client
    // object or collect the entries first.
    virtual HRESULT GetNextServer(VARIANT* pServers, std::int32_t* istat) = 0;
    // UserIDKey comes after the output because optional arguments are counted back from the status
    // pointer. With optionalArgs(1) in the table, the one argument just before istat may be left
    // out, and that has to be this one.
    virtual HRESULT GetFirstGroup(VARIANT* pGroup, const VARIANT& UserIDKey,
                                  std::int32_t* istat) = 0;
    // Takes no user key, so the walk keeps to the one given when it was started. To list the
    // groups for another user, start again with a First, Last or GoTo member.
    virtual HRESULT GetNextGroup(VARIANT* pGroup, std::int32_t* istat) = 0;
    // The report name is given here and not in the steps that follow, so calling this for a second
    // report gives up the position in the first one.
    virtual HRESULT GetFirstVersion(BSTR ReportName, VARIANT* pvarReportVersion,
                                    std::int32_t* istat) = 0;
    // In a walk built on PagedList, few steps go to the server. With a page of three entries, the
    // second and third step just move the cursor; at the next one the cursor is 2, 2 + 1 is not
    // below 3, and a new page is fetched. A loop can thus fail in the middle when a fetch gets no
    // answer.
    virtual HRESULT GetNextVersion(VARIANT* pvarReportVersion, std::int32_t* istat) = 0;
    // Wants both the name and the version number: the table marks no argument optional, so there
    // is no default version for a caller that leaves the number out.
    virtual HRESULT OpenReport(BSTR ReportName, std::int32_t lVersion, VARIANT* pvarReport,
                               std::int32_t* istat) = 0;
    // Fills two outputs for one entry. Neither is optional in the table, so a script has to pass a
    // variable for the description even when it wants the name alone. GetFirstSecurityGroupName
    // differs in this.
    virtual HRESULT GetFirstReportProfile(BSTR GroupName, VARIANT* pProfile, VARIANT* pDescription,
                                          std::int32_t* istat) = 0;
    // Continues within the group named at the start. The group is not an argument here, and a loop
    // over several groups has to finish one before it begins the next.
    virtual HRESULT GetNextReportProfile(VARIANT* pProfile, VARIANT* pDescription,
                                         std::int32_t* istat) = 0;
    // A property has no status pointer. Failure shows in the HRESULT alone, and a caller must not
    // read the result when that is an error.
    virtual HRESULT get_AuthorityLevel(std::int32_t* level) = 0;
    // By the COM rule for BSTR outputs the caller owns the string that comes back and frees it
    // with SysFreeString. The same goes for the other string properties of the interface.
    virtual HRESULT get_PassWord(BSTR* password) = 0;
    virtual HRESULT get_UserName(BSTR* userName) = 0;
    // One of two ways into the walk over a report's index definitions; GetLastIndexDef further
    // down is the other and enters it from the end.
    virtual HRESULT GetFirstIndexDef(BSTR ReportName, VARIANT* pvarIndexDef,
                                     std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    // Goes back one entry. PagedList mirrors the forward step: with the cursor above 0 it moves
    // within the page, and at 0 it fetches the page before and stands on that page's last entry,
    // so the order stays unbroken across the border.
    virtual HRESULT GetPrevIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    // Asks for one definition by its key, without a walk. The rule for exact lookups is in
    // exactMatch: the server is asked from the key forward, and the first entry counts only when
    // its key is equal. A request for "INV" is therefore not answered with "INVOICE".
    virtual HRESULT GetMasterIndexDef(BSTR MasterXID, VARIANT* pvarIndexDef,
                                      std::int32_t* istat) = 0;
    // Takes no key at all, so the walk begins at the lowest one and nothing narrows it.
    virtual HRESULT GetFirstMasterIndex(VARIANT* pIndexes, std::int32_t* istat) = 0;
    virtual HRESULT GetNextMasterIndex(VARIANT* pIndexes, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevMasterIndex(VARIANT* pIndexes, std::int32_t* istat) = 0;
    // Both keys are needed to start: one names the master index, the other is what is searched for
    // in it. They are two BSTRs side by side, so the compiler does not notice when they are
    // swapped.
    virtual HRESULT GetFirstMasterMatch(BSTR MasterXIDKey, BSTR SearchKey,
                                        VARIANT* pvarMasterIndexRpt, std::int32_t* istat) = 0;
    // The end of a walk and a failure look different to the caller. In answerStep the end returns
    // S_OK and leaves istat at -1, while a page that never came raises an error. A loop that stops
    // on istat alone would take a lost connection for the end of the matches.
    virtual HRESULT GetNextMasterMatch(VARIANT* pvarMasterIndexRpt, std::int32_t* istat) = 0;
    // Gives the id and the name of one user together, so that a list can be shown without a
    // GetUserProfile call for each line.
    virtual HRESULT GetFirstUserID(VARIANT* pvarUserID, VARIANT* pvarUserName,
                                   std::int32_t* istat) = 0;
    virtual HRESULT GetNextUserID(VARIANT* pvarUserID, VARIANT* pvarUserName,
                                  std::int32_t* istat) = 0;
    // Works from the id alone and needs no walk started before it.
    virtual HRESULT GetUserProfile(BSTR UserIDKey, VARIANT* pvarUserProfile,
                                   std::int32_t* istat) = 0;
    // Has no argument for an id or any other value. What the new profile should contain has to be
    // set on the object that comes back in the VARIANT.
    virtual HRESULT CreateUserProfile(VARIANT* pvarUserProfile, std::int32_t* istat) = 0;
    virtual HRESULT DeleteUserProfile(BSTR UserID, std::int32_t* istat) = 0;
    virtual HRESULT GetImageMapping(BSTR ReportName, VARIANT* pvarImageMapping,
                                    std::int32_t* istat) = 0;
    // Both names are plain BSTRs and required. The delete member below takes the same pair but
    // lets the second one be left out.
    virtual HRESULT InsertReportGroup(BSTR ReportGroup, BSTR PcRptName, std::int32_t* istat) = 0;
    // PcRptName is a VARIANT so that an argument left out can be told from an empty string. A
    // script that forgets it gets no complaint about the number of arguments, so a caller that
    // means one report should make sure the name is passed.
    virtual HRESULT DeleteReportGroup(BSTR ReportGroup, const VARIANT& PcRptName,
                                      std::int32_t* istat) = 0;
    virtual HRESULT DeleteReportProfile(BSTR ReportName, std::int32_t* istat) = 0;
    // Needs the version number as well as the name. A call with the name alone is
    // DeleteReportProfile, a different request, so a script must not drop the number to mean the
    // latest version.
    virtual HRESULT DeleteReportVersion(BSTR ReportName, std::int32_t lVersion,
                                        std::int32_t* istat) = 0;
    virtual HRESULT DeleteImportProfile(BSTR ImpProfName, std::int32_t* istat) = 0;
    // The walk has First, Next, Prev and Last but no GoTo. A known profile is read with
    // GetImportProfile by its key.
    virtual HRESULT GetFirstImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) = 0;
    virtual HRESULT GetNextImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) = 0;
    virtual HRESULT GetImportProfile(BSTR ImpProfKey, VARIANT* ppImportProfile,
                                     std::int32_t* istat) = 0;
    virtual HRESULT CreateImportProfile(VARIANT* pvarImportProfile, std::int32_t* istat) = 0;
    // Takes the report name, as GetFirstIndexDef does, because it too begins a walk. The members
    // of one walk do not stand together in this interface; keep them where they are, since the
    // position of each is part of the binary contract.
    virtual HRESULT GetLastIndexDef(BSTR ReportName, VARIANT* pvarIndexDef,
                                    std::int32_t* istat) = 0;
    // Stands on the highest entry. PagedList asks backwards from a key at or above the highest,
    // still gets the page in ascending order, and puts the cursor on its last entry: for a page of
    // 7, 8 and 9 that is 9.
    virtual HRESULT GetLastVersion(BSTR ReportName, VARIANT* pvarReportVersion,
                                   std::int32_t* istat) = 0;
    // Works after any start of the version walk. Without a start, a PagedList step answers
    // NotStarted, which answerStep raises as an error about the order of calls and not as an empty
    // list.
    virtual HRESULT GetPrevVersion(VARIANT* pvarReportVersion, std::int32_t* istat) = 0;
    virtual HRESULT GetLastImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) = 0;
    virtual HRESULT GetReportDefinition(BSTR RptName, VARIANT* ppvarRptDef,
                                        std::int32_t* istat) = 0;
    // Comes without a report name, unlike GetReportDefinition, which reads the definition of a
    // report that is named.
    virtual HRESULT CreateReportDefinition(VARIANT* ppvarRptDef, std::int32_t* istat) = 0;
    virtual HRESULT GetLastMasterIndex(VARIANT* pIndexes, std::int32_t* istat) = 0;
    virtual HRESULT CreateMasterIndexDef(VARIANT* ppvarMasterIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT DeleteMasterIndexDef(BSTR MasterXID, std::int32_t* istat) = 0;
    // Has two results that must not be mixed up: istat tells whether the question was answered,
    // bExists is the answer. Read istat first, because after a failed request bExists says nothing
    // about the file. It is a 32-bit integer and not a VARIANT_BOOL, so do not compare it with
    // VARIANT_TRUE.
    virtual HRESULT FileExists(BSTR FileName, std::int32_t iType, std::int32_t* bExists,
                               std::int32_t* istat) = 0;
    // istat 0 once the server imported the file; kImportFileChanged when the file changed
    // (another program still writing it) while it was sent, and was not imported;
    // kImportFileChangedWhenSent when it was imported but changed after its last part went;
    // one of the istats above for a file or a name refused before anything was sent.
    virtual HRESULT ImportFile(BSTR FileName, BSTR CrrgCntl, BSTR SourceData, std::int32_t LRecl,
                               const VARIANT& ProfName, const VARIANT& PcRptName,
                               std::int32_t* istat) = 0;
    // The criteria come after the output since they are the optional argument, one place before
    // istat. They are passed by pointer, whereas most optional inputs of this interface are const
    // references.
    virtual HRESULT GetFirstMasterIndexData(BSTR MasterXID, VARIANT* pvarData,
                                            VARIANT* CriteriaCollection, std::int32_t* istat) = 0;
    // Takes neither the index id nor the criteria, so a changed search has an effect only when the
    // walk is started again.
    virtual HRESULT GetNextMasterIndexData(VARIANT* pvarData, std::int32_t* istat) = 0;
    // Starts the same walk from its far end. Give it the same criteria as GetFirstMasterIndexData
    // when both are used on one search, or Prev and Next will run over another set.
    virtual HRESULT GetLastMasterIndexData(BSTR MasterXID, VARIANT* pvarData,
                                           VARIANT* CriteriaCollection, std::int32_t* istat) = 0;
    // Unlike at logon, the new password is a required BSTR, and the user is named in the call.
    // ReqChange has to be passed too, as the table marks nothing optional.
    virtual HRESULT ChangePassword(BSTR UserID, BSTR PassWord, BSTR NewPassword,
                                   std::int32_t ReqChange, std::int32_t* istat) = 0;
    // The mask belongs to the start of the walk; the next member carries none and goes on with
    // this one.
    virtual HRESULT GetFirstImportFileName(BSTR szFileMask, VARIANT* pvarFileName,
                                           std::int32_t* istat) = 0;
    virtual HRESULT GetNextImportFileName(VARIANT* pvarFileName, std::int32_t* istat) = 0;
    virtual HRESULT GetLogonDefaults(VARIANT* pVar, std::int32_t* istat) = 0;
    // The two directions of reading group data are separate: this walk goes forward through the
    // entries, while GetReportGroupInfo fetches one by its name.
    virtual HRESULT GetFirstReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat) = 0;
    virtual HRESULT GetNextReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat) = 0;
    virtual HRESULT CreateReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat) = 0;
    // Walks the profiles as objects. GetFirstReportProfile gives name and description strings for
    // one group; this one takes no group.
    virtual HRESULT GetFirstReportProfileInfo(VARIANT* pvarReportProfileInfo,
                                              std::int32_t* istat) = 0;
    virtual HRESULT GetNextReportProfileInfo(VARIANT* pvarReportProfileInfo,
                                             std::int32_t* istat) = 0;
    virtual HRESULT GetFirstUserProfileInfo(VARIANT* pvarUserProfileInfo, std::int32_t* istat) = 0;
    virtual HRESULT GetNextUserProfileInfo(VARIANT* pvarUserProfileInfo, std::int32_t* istat) = 0;
    // A lookup by name, independent of the walk with the similar name, so it needs no First call
    // before it.
    virtual HRESULT GetReportGroupInfo(BSTR GroupName, VARIANT* pvarReportGroupInfo,
                                       std::int32_t* istat) = 0;
    virtual HRESULT GetReportProfileInfo(BSTR ProfileName, VARIANT* pvarReportProfileInfo,
                                         std::int32_t* istat) = 0;
    virtual HRESULT GetUserProfileInfo(BSTR UserID, VARIANT* pvarUserProfileInfo,
                                       std::int32_t* istat) = 0;
    // The status pointer is called pstat here, plStat in the security members and istat in the
    // others. It is the last parameter in each case, and that position is what makes it the return
    // value for a script.
    virtual HRESULT RemoveServer(BSTR bstrServerName, std::int32_t* pstat) = 0;
    virtual HRESULT get_ServerAddress(BSTR* address) = 0;
    // The logon and the reports have a port each, both as 32-bit integers. Keep the two apart when
    // copying them to a ServerInfo object, which has the same pair: they have the same type, and a
    // swap would compile.
    virtual HRESULT get_LogonServerPort(std::int32_t* port) = 0;
    virtual HRESULT get_ReportServerPort(std::int32_t* port) = 0;
    virtual HRESULT get_ServerName(BSTR* name) = 0;
    virtual HRESULT GetServerInfo(BSTR bstrServerName, VARIANT* pvarServerInfo,
                                  std::int32_t* pstat) = 0;
    // Has the same parameters as GetReportVersion. This one belongs to the walk members, so
    // GetNextVersion and GetPrevVersion can go on from where it lands.
    virtual HRESULT GoToVersion(BSTR ReportName, std::int32_t VersionNum,
                                VARIANT* pvarReportVersion, std::int32_t* istat) = 0;
    // Making the object and storing the registration are two steps: what comes back has to be
    // filled in, and IServerInfo has its own Add and Update for the second step.
    virtual HRESULT CreateServerInfo(VARIANT* pvarServerInfo, std::int32_t* pstat) = 0;
    // The new name is the single optional argument. Being a VARIANT, it can be absent, which is a
    // different thing from an empty name.
    virtual HRESULT RecycleReport(BSTR ReportProfileName, std::int32_t VersionNum,
                                  const VARIANT& NewReportProfileName, std::int32_t* istat) = 0;
    virtual HRESULT get_Department(BSTR* department) = 0;
    virtual HRESULT GetFirstArchiveGroup(VARIANT* pvarArchiveGroup, std::int32_t* istat) = 0;
    virtual HRESULT GetNextArchiveGroup(VARIANT* pvarArchiveGroup, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstDepartment(VARIANT* pvarDepartment, std::int32_t* istat) = 0;
    virtual HRESULT GetNextDepartment(VARIANT* pvarDepartment, std::int32_t* istat) = 0;
    // The backward step for both ways into the data walk. After GetLastMasterIndexData it reads
    // the rows in descending order.
    virtual HRESULT GetPrevMasterIndexData(VARIANT* pvarData, std::int32_t* istat) = 0;
    // Takes the same two keys as GetFirstMasterMatch, in the same order, and replaces the position
    // of a walk started there.
    virtual HRESULT GetLastMasterMatch(BSTR MasterXIDKey, BSTR SearchKey,
                                       VARIANT* pvarMasterIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevMasterMatch(VARIANT* pvarMasterIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* istat) = 0;
    // Has the optional user key of GetFirstGroup. When the list is read from both ends, pass the
    // same key in both calls.
    virtual HRESULT GetLastGroup(VARIANT* pGroup, const VARIANT& UserIDKey,
                                 std::int32_t* istat) = 0;
    virtual HRESULT GetPrevGroup(VARIANT* pGroup, std::int32_t* istat) = 0;
    virtual HRESULT GetLastReportProfile(BSTR GroupName, VARIANT* pProfile, VARIANT* pDescription,
                                         std::int32_t* istat) = 0;
    virtual HRESULT GetPrevReportProfile(VARIANT* pProfile, VARIANT* pDescription,
                                         std::int32_t* istat) = 0;
    virtual HRESULT GetReportVersion(BSTR ReportName, std::int32_t lVersion,
                                     VARIANT* pvarReportVersion, std::int32_t* istat) = 0;
    // Does not promise an entry equal to the key. PagedList fetches from the key forward,
    // inclusive, and stands on the first entry that comes: with groups A, L and N, going to M
    // lands on N. A caller that needs an exact hit has to compare the name it gets.
    virtual HRESULT GoToGroup(BSTR GroupKey, VARIANT* pGroup, const VARIANT& UserIDKey,
                              std::int32_t* istat) = 0;
    // Needs the group as well as the key, since it begins a walk and the steps after it take
    // neither.
    virtual HRESULT GoToReportProfile(BSTR GroupName, BSTR ProfileKey, VARIANT* pProfile,
                                      VARIANT* pDescription, std::int32_t* istat) = 0;
    // Unlike GoToReportProfile it names no group, so the position is found among the profiles of
    // the whole walk.
    virtual HRESULT GoToReportProfileInfo(BSTR ProfileKey, VARIANT* pvarReportProfileInfo,
                                          std::int32_t* istat) = 0;
    virtual HRESULT GetLastReportProfileInfo(VARIANT* pvarReportProfileInfo,
                                             std::int32_t* istat) = 0;
    virtual HRESULT GetPrevReportProfileInfo(VARIANT* pvarReportProfileInfo,
                                             std::int32_t* istat) = 0;
    // Description is an output that may be left out, which optionalArgs(1) in the table allows. An
    // implementation has to be ready for a caller that wants the name alone.
    virtual HRESULT GetFirstSecurityGroupName(VARIANT* GroupName, VARIANT* Description,
                                              std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSecurityGroupName(VARIANT* GroupName, VARIANT* Description,
                                             std::int32_t* plStat) = 0;
    virtual HRESULT GetFirstSupervisorGroupName(VARIANT* GroupName, VARIANT* Description,
                                                std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSupervisorGroupName(VARIANT* GroupName, VARIANT* Description,
                                               std::int32_t* plStat) = 0;
    // Reading and creating a security group have the same signature, so the compiler does not help
    // when one is called for the other.
    virtual HRESULT GetSecurityGroup(BSTR GroupName, VARIANT* SecurityGroup,
                                     std::int32_t* plStat) = 0;
    virtual HRESULT GetSupervisorGroup(BSTR GroupName, VARIANT* SupervisorGroup,
                                       std::int32_t* plStat) = 0;
    virtual HRESULT CreateSecurityGroup(BSTR GroupName, VARIANT* SecurityGroup,
                                        std::int32_t* plStat) = 0;
    virtual HRESULT CreateSupervisorGroup(BSTR GroupName, VARIANT* SupervisorGroup,
                                          std::int32_t* plStat) = 0;
    virtual HRESULT DeleteSecurityGroup(BSTR GroupName, std::int32_t* plStat) = 0;
    virtual HRESULT DeleteSupervisorGroup(BSTR GroupName, std::int32_t* plStat) = 0;
    // The walk over the fields takes no owner. The values are walked per owner by
    // GetFirstSecurityFieldValue, so the two lists are started in different ways.
    virtual HRESULT GetFirstSecurityField(VARIANT* SecurityField, std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSecurityField(VARIANT* SecurityField, std::int32_t* plStat) = 0;
    virtual HRESULT CreateSecurityField(BSTR FieldName, VARIANT* SecurityFieldValue,
                                        std::int32_t* plStat) = 0;
    virtual HRESULT GetSecurityField(BSTR FieldName, VARIANT* SecurityFieldValue,
                                     std::int32_t* plStat) = 0;
    virtual HRESULT DeleteSecurityField(BSTR FieldName, std::int32_t* plStat) = 0;
    // Owner is a VARIANT here, while the create, get and delete members for a field value take it
    // as a BSTR. It is still required: optional arguments are counted from the end, and an output
    // stands after it.
    virtual HRESULT GetFirstSecurityFieldValue(const VARIANT& Owner, VARIANT* SecurityField,
                                               std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSecurityFieldValue(VARIANT* SecurityFieldValue,
                                              std::int32_t* plStat) = 0;
    // Owner, field and value together identify the entry, and the get and delete members take the
    // same three in the same order. All are BSTRs, so keep that order by eye.
    virtual HRESULT CreateSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                             VARIANT* SecurityFieldValue, std::int32_t* plStat) = 0;
    virtual HRESULT GetSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                          VARIANT* SecurityFieldValue, std::int32_t* plStat) = 0;
    // Has to be given the value too. Owner and field alone do not say which entry is meant, as one
    // field can be stored with several values.
    virtual HRESULT DeleteSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                             std::int32_t* plStat) = 0;
    // Returns the id as a BSTR and not in a VARIANT, so the caller frees each string before it
    // uses the same variable for the next step, or the earlier one leaks.
    virtual HRESULT GetFirstSupervisedUser(BSTR Supervisor, BSTR* UserID, std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSupervisedUser(BSTR* UserID, std::int32_t* plStat) = 0;
    // The supervisor comes first and the user second, here and in UnassignSupervisor. Both are
    // strings, and a swapped pair compiles and reverses the relation.
    virtual HRESULT AssignSupervisor(BSTR Supervisor, BSTR UserID, std::int32_t* plStat) = 0;
    virtual HRESULT UnassignSupervisor(BSTR Supervisor, BSTR UserID, std::int32_t* plStat) = 0;
    // An index is identified by owner, report and number together. The same triple is used to read
    // and to delete it.
    virtual HRESULT CreateSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                        VARIANT* SecurityIndex, std::int32_t* plStat) = 0;
    // Lists by owner alone, which is how a caller finds the report names and index numbers it
    // needs for the members that take the full triple.
    virtual HRESULT GetFirstSecurityIndexInfo(BSTR Owner, VARIANT* SecurityIndexInfo,
                                              std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSecurityIndexInfo(VARIANT* SecurityIndexInfo, std::int32_t* plStat) = 0;
    virtual HRESULT DeleteSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                        std::int32_t* plStat) = 0;
    virtual HRESULT GetSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                     VARIANT* SecurityIndex, std::int32_t* plStat) = 0;
    // Has the argument list of Logon, optional pair included, under a dispatch id of its own. A
    // change to the arguments of one logon member should be carried to all three and to their
    // table entries.
    virtual HRESULT LogonLanClient(BSTR ServerName, BSTR UserID, BSTR PassWord,
                                   const VARIANT& ChangePassword, const VARIANT& NewPassword,
                                   std::int32_t* istat) = 0;
    virtual HRESULT LogonWebClient(BSTR ServerName, BSTR UserID, BSTR PassWord,
                                   const VARIANT& ChangePassword, const VARIANT& NewPassword,
                                   std::int32_t* istat) = 0;
    // The three strings make up the whole query and are given once; the next member has none of
    // them.
    virtual HRESULT GetFirstCustomMatch(BSTR Criteria, BSTR FieldDefs, BSTR OrderBy,
                                        VARIANT* pvarCustomIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT GetNextCustomMatch(VARIANT* pvarCustomIndexRpt, std::int32_t* istat) = 0;
    // Five outputs are filled for one key, and none is optional. The report variant below has the
    // same list, so results of the two can be handled by the same code.
    virtual HRESULT GetCIDInfoUser(BSTR Key, VARIANT* Id, VARIANT* Description, VARIANT* TableName,
                                   VARIANT* FieldDefs, VARIANT* OrderBy, std::int32_t* istat) = 0;
    virtual HRESULT GetCIDInfoReport(BSTR Key, VARIANT* Id, VARIANT* Description,
                                     VARIANT* TableName, VARIANT* FieldDefs, VARIANT* OrderBy,
                                     std::int32_t* istat) = 0;
    // Id is a number here, while the two info members hand theirs out in a VARIANT; a caller in
    // C++ has to take the integer out of it first.
    virtual HRESULT GetCIDScript(std::int32_t Id, VARIANT* Script, std::int32_t* istat) = 0;
    // Names a server and a user but has no password argument, unlike the three logon members.
    virtual HRESULT ChannelConnect(BSTR Server, BSTR UserID, std::int32_t* istat) = 0;
    virtual HRESULT get_ClientID(std::int32_t* clientId) = 0;
    // The one property of this interface that can be set. It shares dispatch id 0x86 with its
    // getter, and Invoke tells the two apart by the flag for reading or writing.
    virtual HRESULT put_ClientID(std::int32_t clientId) = 0;
    virtual HRESULT get_ShowLogon(std::int32_t* showLogon) = 0;
    // Reads the most general of four levels of command security: general, per user, per profile,
    // and per user and profile. The arguments in front of secArray show the level, from none here
    // to two in GetUserRptProfileCmdSecurity.
    virtual HRESULT GetGenDefaultCmdSecurity(VARIANT* secArray, BSTR* WhichSecurity,
                                             std::int32_t* istat) = 0;
    // Both arrays are passed by pointer, so the signature does not show which way each one
    // travels. The get member has a string in the place of the second, so its argument list cannot
    // be reused here.
    virtual HRESULT SetGenDefaultCmdSecurity(VARIANT* secArray, VARIANT* RsecArray,
                                             std::int32_t* istat) = 0;
    virtual HRESULT GetUserDefaultCmdSecurity(BSTR UserID, VARIANT* secArray, BSTR* WhichSecurity,
                                              std::int32_t* istat) = 0;
    virtual HRESULT SetUserDefaultCmdSecurity(BSTR UserID, VARIANT* secArray, VARIANT* RsecArray,
                                              std::int32_t* istat) = 0;
    virtual HRESULT GetProfileDefaultCmdSecurity(BSTR profile, VARIANT* secArray,
                                                 BSTR* WhichSecurity, std::int32_t* istat) = 0;
    virtual HRESULT SetProfileDefaultCmdSecurity(BSTR profile, VARIANT* secArray,
                                                 VARIANT* RsecArray, std::int32_t* istat) = 0;
    // The narrowest level, where user and profile are both needed. The user comes first, as in the
    // set and delete members for the same level.
    virtual HRESULT GetUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                                 BSTR* WhichSecurity, std::int32_t* istat) = 0;
    virtual HRESULT SetUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                                 VARIANT* RsecArray, std::int32_t* istat) = 0;
    // Deleting exists for three of the levels. The general one has no delete member and can just
    // be set anew.
    virtual HRESULT DeleteUserDefaultCmdSecurity(BSTR user, std::int32_t* istat) = 0;
    virtual HRESULT DeleteProfileDefaultCmdSecurity(BSTR profile, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstReportProfileForUser(BSTR GroupName, BSTR UserID, VARIANT* pProfile,
                                                 VARIANT* pDescription, std::int32_t* istat) = 0;
    // The user is passed again at each step, but the group is not. Pass the same user as at the
    // start, because the group and the position still come from the earlier call.
    virtual HRESULT GetNextReportProfileForUser(BSTR UserID, VARIANT* pProfile,
                                                VARIANT* pDescription, std::int32_t* istat) = 0;
    virtual HRESULT DeleteUserRptProfileCmdSecurity(BSTR UserID, BSTR profile,
                                                    std::int32_t* istat) = 0;
    // The last pointer carries the answer itself and not a status, so a failure can show in the
    // HRESULT alone. Code that handles the last argument of each method as a status must leave
    // this one out, and IsConnected too.
    virtual HRESULT IsClientLocal(std::int32_t* pVal) = 0;
    // The remote members mirror the four levels for reading. There is no remote set or delete.
    virtual HRESULT GetRemoteGenDefaultCmdSecurity(VARIANT* secArray, BSTR* WhichSecurity,
                                                   std::int32_t* istat) = 0;
    virtual HRESULT GetRemoteUserDefaultCmdSecurity(BSTR UserID, VARIANT* secArray,
                                                    BSTR* WhichSecurity, std::int32_t* istat) = 0;
    virtual HRESULT GetRemoteProfileDefaultCmdSecurity(BSTR profile, VARIANT* secArray,
                                                       BSTR* WhichSecurity,
                                                       std::int32_t* istat) = 0;
    virtual HRESULT GetRemoteUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                                       BSTR* WhichSecurity,
                                                       std::int32_t* istat) = 0;
    // Has the same arguments as GetFirstCustomMatch. Continue it with GetNextCustomMatch2; as the
    // signatures agree, the compiler does not notice a loop that mixes the two pairs.
    virtual HRESULT GetFirstCustomMatch2(BSTR Criteria, BSTR FieldDefs, BSTR OrderBy,
                                         VARIANT* pvarCustomIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT GetNextCustomMatch2(VARIANT* pvarCustomIndexRpt, std::int32_t* istat) = 0;
    // Added last: 0 while the logon holds; once the server has ended it, the logon failure
    // code that says why (14 the user id is disabled, 15 outside its active dates).
    virtual HRESULT get_LogonEnded(std::int32_t* pVal) = 0;
    // Added last: 1 while the logon's connection to the server stands, 0 once it has gone
    // (dropped, or closed after a reply that was cut short) or before a logon. Nothing
    // connects it again: a caller stops offering to try a request once more.
    virtual HRESULT IsConnected(std::int32_t* pVal) = 0;

protected:
    // Protected and not virtual: nobody can delete the object through this interface, whose
    // lifetime is counted by AddRef and Release. A virtual destructor would also add entries to
    // the vtable and break its layout.
    ~IClient() = default;
};

// Gives scripts a number and a name for each member. The ids are a contract: programs may have
// them stored, so one must not be changed or given to another member. Apart from the page hooks
// they run from 1 to 0x9d, with 0x17 and 0x1a unused, and closing those gaps would shift the ids
// after them. com::retval makes the last pointer the value of the call, and optionalArgs(n) counts
// back from it: for Logon, n = 2 covers ChangePassword and NewPassword. A new member goes at the
// end, here and in the interface.
QV_DISPATCH_TABLE(
    IClient, com::method<&IClient::OnStartPage>(0x60020000, "OnStartPage"),
    com::method<&IClient::OnEndPage>(0x60020001, "OnEndPage"),
    com::method<&IClient::Logon, com::retval | com::optionalArgs(2)>(1, "Logon"),
    com::method<&IClient::GetFirstServer, com::retval>(2, "GetFirstServer"),
    com::method<&IClient::GetNextServer, com::retval>(3, "GetNextServer"),
    com::method<&IClient::GetFirstGroup, com::retval | com::optionalArgs(1)>(4, "GetFirstGroup"),
    com::method<&IClient::GetNextGroup, com::retval>(5, "GetNextGroup"),
    com::method<&IClient::GetFirstVersion, com::retval>(6, "GetFirstVersion"),
    com::method<&IClient::GetNextVersion, com::retval>(7, "GetNextVersion"),
    com::method<&IClient::OpenReport, com::retval>(8, "OpenReport"),
    com::method<&IClient::GetFirstReportProfile, com::retval>(9, "GetFirstReportProfile"),
    com::method<&IClient::GetNextReportProfile, com::retval>(0xa, "GetNextReportProfile"),
    com::propget<&IClient::get_AuthorityLevel>(0xb, "AuthorityLevel"),
    com::propget<&IClient::get_PassWord>(0xc, "PassWord"),
    com::propget<&IClient::get_UserName>(0xd, "UserName"),
    com::method<&IClient::GetFirstIndexDef, com::retval>(0xe, "GetFirstIndexDef"),
    com::method<&IClient::GetNextIndexDef, com::retval>(0xf, "GetNextIndexDef"),
    com::method<&IClient::GetPrevIndexDef, com::retval>(0x10, "GetPrevIndexDef"),
    com::method<&IClient::GetMasterIndexDef, com::retval>(0x11, "GetMasterIndexDef"),
    com::method<&IClient::GetFirstMasterIndex, com::retval>(0x12, "GetFirstMasterIndex"),
    com::method<&IClient::GetNextMasterIndex, com::retval>(0x13, "GetNextMasterIndex"),
    com::method<&IClient::GetPrevMasterIndex, com::retval>(0x14, "GetPrevMasterIndex"),
    com::method<&IClient::GetFirstMasterMatch, com::retval>(0x15, "GetFirstMasterMatch"),
    com::method<&IClient::GetNextMasterMatch, com::retval>(0x16, "GetNextMasterMatch"),
    com::method<&IClient::GetFirstUserID, com::retval>(0x18, "GetFirstUserID"),
    com::method<&IClient::GetNextUserID, com::retval>(0x19, "GetNextUserID"),
    com::method<&IClient::GetUserProfile, com::retval>(0x1b, "GetUserProfile"),
    com::method<&IClient::CreateUserProfile, com::retval>(0x1c, "CreateUserProfile"),
    com::method<&IClient::DeleteUserProfile, com::retval>(0x1d, "DeleteUserProfile"),
    com::method<&IClient::GetImageMapping, com::retval>(0x1e, "GetImageMapping"),
    com::method<&IClient::InsertReportGroup, com::retval>(0x1f, "InsertReportGroup"),
    com::method<&IClient::DeleteReportGroup, com::retval | com::optionalArgs(1)>(
        0x20, "DeleteReportGroup"),
    com::method<&IClient::DeleteReportProfile, com::retval>(0x21, "DeleteReportProfile"),
    com::method<&IClient::DeleteReportVersion, com::retval>(0x22, "DeleteReportVersion"),
    com::method<&IClient::DeleteImportProfile, com::retval>(0x23, "DeleteImportProfile"),
    com::method<&IClient::GetFirstImportProfile, com::retval>(0x24, "GetFirstImportProfile"),
    com::method<&IClient::GetNextImportProfile, com::retval>(0x25, "GetNextImportProfile"),
    com::method<&IClient::GetPrevImportProfile, com::retval>(0x26, "GetPrevImportProfile"),
    com::method<&IClient::GetImportProfile, com::retval>(0x27, "GetImportProfile"),
    com::method<&IClient::CreateImportProfile, com::retval>(0x28, "CreateImportProfile"),
    com::method<&IClient::GetLastIndexDef, com::retval>(0x29, "GetLastIndexDef"),
    com::method<&IClient::GetLastVersion, com::retval>(0x2a, "GetLastVersion"),
    com::method<&IClient::GetPrevVersion, com::retval>(0x2b, "GetPrevVersion"),
    com::method<&IClient::GetLastImportProfile, com::retval>(0x2c, "GetLastImportProfile"),
    com::method<&IClient::GetReportDefinition, com::retval>(0x2d, "GetReportDefinition"),
    com::method<&IClient::CreateReportDefinition, com::retval>(0x2e, "CreateReportDefinition"),
    com::method<&IClient::GetLastMasterIndex, com::retval>(0x2f, "GetLastMasterIndex"),
    com::method<&IClient::CreateMasterIndexDef, com::retval>(0x30, "CreateMasterIndexDef"),
    com::method<&IClient::DeleteMasterIndexDef, com::retval>(0x31, "DeleteMasterIndexDef"),
    com::method<&IClient::FileExists, com::retval>(0x32, "FileExists"),
    com::method<&IClient::ImportFile, com::retval | com::optionalArgs(2)>(0x33, "ImportFile"),
    com::method<&IClient::GetFirstMasterIndexData, com::retval | com::optionalArgs(1)>(
        0x34, "GetFirstMasterIndexData"),
    com::method<&IClient::GetNextMasterIndexData, com::retval>(0x35, "GetNextMasterIndexData"),
    com::method<&IClient::GetLastMasterIndexData, com::retval | com::optionalArgs(1)>(
        0x36, "GetLastMasterIndexData"),
    com::method<&IClient::ChangePassword, com::retval>(0x37, "ChangePassword"),
    com::method<&IClient::GetFirstImportFileName, com::retval>(0x38, "GetFirstImportFileName"),
    com::method<&IClient::GetNextImportFileName, com::retval>(0x39, "GetNextImportFileName"),
    com::method<&IClient::GetLogonDefaults, com::retval>(0x3a, "GetLogonDefaults"),
    com::method<&IClient::GetFirstReportGroupInfo, com::retval>(0x3b, "GetFirstReportGroupInfo"),
    com::method<&IClient::GetNextReportGroupInfo, com::retval>(0x3c, "GetNextReportGroupInfo"),
    com::method<&IClient::CreateReportGroupInfo, com::retval>(0x3d, "CreateReportGroupInfo"),
    com::method<&IClient::GetFirstReportProfileInfo, com::retval>(0x3e,
                                                                  "GetFirstReportProfileInfo"),
    com::method<&IClient::GetNextReportProfileInfo, com::retval>(0x3f, "GetNextReportProfileInfo"),
    com::method<&IClient::GetFirstUserProfileInfo, com::retval>(0x40, "GetFirstUserProfileInfo"),
    com::method<&IClient::GetNextUserProfileInfo, com::retval>(0x41, "GetNextUserProfileInfo"),
    com::method<&IClient::GetReportGroupInfo, com::retval>(0x42, "GetReportGroupInfo"),
    com::method<&IClient::GetReportProfileInfo, com::retval>(0x43, "GetReportProfileInfo"),
    com::method<&IClient::GetUserProfileInfo, com::retval>(0x44, "GetUserProfileInfo"),
    com::method<&IClient::RemoveServer, com::retval>(0x45, "RemoveServer"),
    com::propget<&IClient::get_ServerAddress>(0x46, "ServerAddress"),
    com::propget<&IClient::get_LogonServerPort>(0x47, "LogonServerPort"),
    com::propget<&IClient::get_ReportServerPort>(0x48, "ReportServerPort"),
    com::propget<&IClient::get_ServerName>(0x49, "ServerName"),
    com::method<&IClient::GetServerInfo, com::retval>(0x4a, "GetServerInfo"),
    com::method<&IClient::GoToVersion, com::retval>(0x4b, "GoToVersion"),
    com::method<&IClient::CreateServerInfo, com::retval>(0x4c, "CreateServerInfo"),
    com::method<&IClient::RecycleReport, com::retval | com::optionalArgs(1)>(0x4d, "RecycleReport"),
    com::propget<&IClient::get_Department>(0x4e, "Department"),
    com::method<&IClient::GetFirstArchiveGroup, com::retval>(0x4f, "GetFirstArchiveGroup"),
    com::method<&IClient::GetNextArchiveGroup, com::retval>(0x50, "GetNextArchiveGroup"),
    com::method<&IClient::GetFirstDepartment, com::retval>(0x51, "GetFirstDepartment"),
    com::method<&IClient::GetNextDepartment, com::retval>(0x52, "GetNextDepartment"),
    com::method<&IClient::GetPrevMasterIndexData, com::retval>(0x53, "GetPrevMasterIndexData"),
    com::method<&IClient::GetLastMasterMatch, com::retval>(0x54, "GetLastMasterMatch"),
    com::method<&IClient::GetPrevMasterMatch, com::retval>(0x55, "GetPrevMasterMatch"),
    com::method<&IClient::CreateSearchCriteria, com::retval>(0x56, "CreateSearchCriteria"),
    com::method<&IClient::GetLastGroup, com::retval | com::optionalArgs(1)>(0x57, "GetLastGroup"),
    com::method<&IClient::GetPrevGroup, com::retval>(0x58, "GetPrevGroup"),
    com::method<&IClient::GetLastReportProfile, com::retval>(0x59, "GetLastReportProfile"),
    com::method<&IClient::GetPrevReportProfile, com::retval>(0x5a, "GetPrevReportProfile"),
    com::method<&IClient::GetReportVersion, com::retval>(0x5b, "GetReportVersion"),
    com::method<&IClient::GoToGroup, com::retval | com::optionalArgs(1)>(0x5c, "GoToGroup"),
    com::method<&IClient::GoToReportProfile, com::retval>(0x5d, "GoToReportProfile"),
    com::method<&IClient::GoToReportProfileInfo, com::retval>(0x5e, "GoToReportProfileInfo"),
    com::method<&IClient::GetLastReportProfileInfo, com::retval>(0x5f, "GetLastReportProfileInfo"),
    com::method<&IClient::GetPrevReportProfileInfo, com::retval>(0x60, "GetPrevReportProfileInfo"),
    com::method<&IClient::GetFirstSecurityGroupName, com::retval | com::optionalArgs(1)>(
        0x61, "GetFirstSecurityGroupName"),
    com::method<&IClient::GetNextSecurityGroupName, com::retval | com::optionalArgs(1)>(
        0x62, "GetNextSecurityGroupName"),
    com::method<&IClient::GetFirstSupervisorGroupName, com::retval | com::optionalArgs(1)>(
        0x63, "GetFirstSupervisorGroupName"),
    com::method<&IClient::GetNextSupervisorGroupName, com::retval | com::optionalArgs(1)>(
        0x64, "GetNextSupervisorGroupName"),
    com::method<&IClient::GetSecurityGroup, com::retval>(0x65, "GetSecurityGroup"),
    com::method<&IClient::GetSupervisorGroup, com::retval>(0x66, "GetSupervisorGroup"),
    com::method<&IClient::CreateSecurityGroup, com::retval>(0x67, "CreateSecurityGroup"),
    com::method<&IClient::CreateSupervisorGroup, com::retval>(0x68, "CreateSupervisorGroup"),
    com::method<&IClient::DeleteSecurityGroup, com::retval>(0x69, "DeleteSecurityGroup"),
    com::method<&IClient::DeleteSupervisorGroup, com::retval>(0x6a, "DeleteSupervisorGroup"),
    com::method<&IClient::GetFirstSecurityField, com::retval>(0x6b, "GetFirstSecurityField"),
    com::method<&IClient::GetNextSecurityField, com::retval>(0x6c, "GetNextSecurityField"),
    com::method<&IClient::CreateSecurityField, com::retval>(0x6d, "CreateSecurityField"),
    com::method<&IClient::GetSecurityField, com::retval>(0x6e, "GetSecurityField"),
    com::method<&IClient::DeleteSecurityField, com::retval>(0x6f, "DeleteSecurityField"),
    com::method<&IClient::GetFirstSecurityFieldValue, com::retval>(0x70,
                                                                   "GetFirstSecurityFieldValue"),
    com::method<&IClient::GetNextSecurityFieldValue, com::retval>(0x71,
                                                                  "GetNextSecurityFieldValue"),
    com::method<&IClient::CreateSecurityFieldValue, com::retval>(0x72, "CreateSecurityFieldValue"),
    com::method<&IClient::GetSecurityFieldValue, com::retval>(0x73, "GetSecurityFieldValue"),
    com::method<&IClient::DeleteSecurityFieldValue, com::retval>(0x74, "DeleteSecurityFieldValue"),
    com::method<&IClient::GetFirstSupervisedUser, com::retval>(0x75, "GetFirstSupervisedUser"),
    com::method<&IClient::GetNextSupervisedUser, com::retval>(0x76, "GetNextSupervisedUser"),
    com::method<&IClient::AssignSupervisor, com::retval>(0x77, "AssignSupervisor"),
    com::method<&IClient::UnassignSupervisor, com::retval>(0x78, "UnassignSupervisor"),
    com::method<&IClient::CreateSecurityIndex, com::retval>(0x79, "CreateSecurityIndex"),
    com::method<&IClient::GetFirstSecurityIndexInfo, com::retval>(0x7a,
                                                                  "GetFirstSecurityIndexInfo"),
    com::method<&IClient::GetNextSecurityIndexInfo, com::retval>(0x7b, "GetNextSecurityIndexInfo"),
    com::method<&IClient::DeleteSecurityIndex, com::retval>(0x7c, "DeleteSecurityIndex"),
    com::method<&IClient::GetSecurityIndex, com::retval>(0x7d, "GetSecurityIndex"),
    com::method<&IClient::LogonLanClient, com::retval | com::optionalArgs(2)>(0x7e,
                                                                              "LogonLanClient"),
    com::method<&IClient::LogonWebClient, com::retval | com::optionalArgs(2)>(0x7f,
                                                                              "LogonWebClient"),
    com::method<&IClient::GetFirstCustomMatch, com::retval>(0x80, "GetFirstCustomMatch"),
    com::method<&IClient::GetNextCustomMatch, com::retval>(0x81, "GetNextCustomMatch"),
    com::method<&IClient::GetCIDInfoUser, com::retval>(0x82, "GetCIDInfoUser"),
    com::method<&IClient::GetCIDInfoReport, com::retval>(0x83, "GetCIDInfoReport"),
    com::method<&IClient::GetCIDScript, com::retval>(0x84, "GetCIDScript"),
    com::method<&IClient::ChannelConnect, com::retval>(0x85, "ChannelConnect"),
    com::propget<&IClient::get_ClientID>(0x86, "ClientID"),
    com::propput<&IClient::put_ClientID>(0x86, "ClientID"),
    com::propget<&IClient::get_ShowLogon>(0x87, "ShowLogon"),
    com::method<&IClient::GetGenDefaultCmdSecurity, com::retval>(0x88, "GetGenDefaultCmdSecurity"),
    com::method<&IClient::SetGenDefaultCmdSecurity, com::retval>(0x89, "SetGenDefaultCmdSecurity"),
    com::method<&IClient::GetUserDefaultCmdSecurity, com::retval>(0x8a,
                                                                  "GetUserDefaultCmdSecurity"),
    com::method<&IClient::SetUserDefaultCmdSecurity, com::retval>(0x8b,
                                                                  "SetUserDefaultCmdSecurity"),
    com::method<&IClient::GetProfileDefaultCmdSecurity, com::retval>(
        0x8c, "GetProfileDefaultCmdSecurity"),
    com::method<&IClient::SetProfileDefaultCmdSecurity, com::retval>(
        0x8d, "SetProfileDefaultCmdSecurity"),
    com::method<&IClient::GetUserRptProfileCmdSecurity, com::retval>(
        0x8e, "GetUserRptProfileCmdSecurity"),
    com::method<&IClient::SetUserRptProfileCmdSecurity, com::retval>(
        0x8f, "SetUserRptProfileCmdSecurity"),
    com::method<&IClient::DeleteUserDefaultCmdSecurity, com::retval>(
        0x90, "DeleteUserDefaultCmdSecurity"),
    com::method<&IClient::DeleteProfileDefaultCmdSecurity, com::retval>(
        0x91, "DeleteProfileDefaultCmdSecurity"),
    com::method<&IClient::GetFirstReportProfileForUser, com::retval>(
        0x92, "GetFirstReportProfileForUser"),
    com::method<&IClient::GetNextReportProfileForUser, com::retval>(0x93,
                                                                    "GetNextReportProfileForUser"),
    com::method<&IClient::DeleteUserRptProfileCmdSecurity, com::retval>(
        0x94, "DeleteUserRptProfileCmdSecurity"),
    com::method<&IClient::IsClientLocal, com::retval>(0x95, "IsClientLocal"),
    com::method<&IClient::GetRemoteGenDefaultCmdSecurity, com::retval>(
        0x96, "GetRemoteGenDefaultCmdSecurity"),
    com::method<&IClient::GetRemoteUserDefaultCmdSecurity, com::retval>(
        0x97, "GetRemoteUserDefaultCmdSecurity"),
    com::method<&IClient::GetRemoteProfileDefaultCmdSecurity, com::retval>(
        0x98, "GetRemoteProfileDefaultCmdSecurity"),
    com::method<&IClient::GetRemoteUserRptProfileCmdSecurity, com::retval>(
        0x99, "GetRemoteUserRptProfileCmdSecurity"),
    com::method<&IClient::GetFirstCustomMatch2, com::retval>(0x9a, "GetFirstCustomMatch2"),
    com::method<&IClient::GetNextCustomMatch2, com::retval>(0x9b, "GetNextCustomMatch2"),
    com::propget<&IClient::get_LogonEnded>(0x9c, "LogonEnded"),
    com::method<&IClient::IsConnected, com::retval>(0x9d, "IsConnected"))

// One server registration, for the registration dialogs.
struct IServerInfo : IDispatch {
    // Read from the type by templates, as in IClient, and likewise the constant the type library
    // lists.
    static constexpr com::IID kIid = IID_IServerInfo;

    virtual HRESULT get_Name(BSTR* name) = 0;
    // An input BSTR stays the property of the caller, who may free it as soon as the call returns.
    // An implementation that keeps the name has to copy it.
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_Address(BSTR* address) = 0;
    // Sets a property and has no status pointer, so a value that is not accepted can be reported
    // through the HRESULT alone.
    virtual HRESULT put_Address(BSTR address) = 0;
    virtual HRESULT get_LogonServerPort(std::int32_t* port) = 0;
    // The parameter is a signed 32-bit integer, but a TCP port has 16 bits. Values such as -1 or
    // 70000 fit the type and can arrive here, although no port has that number.
    virtual HRESULT put_LogonServerPort(std::int32_t port) = 0;
    virtual HRESULT get_ReportServerPort(std::int32_t* port) = 0;
    virtual HRESULT put_ReportServerPort(std::int32_t port) = 0;
    // Storing is a call of its own, so several properties can be set first and go out together.
    // Its result is a status, which must be read in addition to the HRESULT.
    virtual HRESULT Update(std::int32_t* pstat) = 0;
    // Kept apart from Update, so the caller says whether the registration is a new one or a change
    // to one that exists.
    virtual HRESULT Add(std::int32_t* pstat) = 0;

protected:
    // Protected for the same reason as in IClient: the object ends by its reference count and not
    // by delete.
    ~IServerInfo() = default;
};

// The four properties have one id each, shared by getter and setter, so ten members need six ids.
// A setter with another id than its getter would look like a second property to a script.
QV_DISPATCH_TABLE(IServerInfo, com::propget<&IServerInfo::get_Name>(1, "Name"),
                  com::propput<&IServerInfo::put_Name>(1, "Name"),
                  com::propget<&IServerInfo::get_Address>(2, "Address"),
                  com::propput<&IServerInfo::put_Address>(2, "Address"),
                  com::propget<&IServerInfo::get_LogonServerPort>(3, "LogonServerPort"),
                  com::propput<&IServerInfo::put_LogonServerPort>(3, "LogonServerPort"),
                  com::propget<&IServerInfo::get_ReportServerPort>(4, "ReportServerPort"),
                  com::propput<&IServerInfo::put_ReportServerPort>(4, "ReportServerPort"),
                  com::method<&IServerInfo::Update, com::retval>(5, "Update"),
                  com::method<&IServerInfo::Add, com::retval>(6, "Add"))

} // namespace qvlink
