#pragma once
// The Client object: the server directory and its cached list, and the logon session of
// one server with the entry it was made for.
//
// A second successful logon (or channel connection) on one Client replaces the session and
// discards every list the Client has cached, with its started flag: a walk begun under the
// earlier logon does not go on through that user's pages, and its GetNext answers "Invalid
// calling sequence" until a GetFirst starts it again. The objects handed out under the
// earlier logon (report versions, profiles, user profiles, groups, ...) keep the session
// they were made with: they go on acting as the earlier user, on that user's rights, until
// they are released. A script that logs on again as another user takes its objects afresh
// after the logon.
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PagedList.h"
#include "qvlink/automation/QvLinkClient.h"
#include "qvlink/automation/ReportProfilePage.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CIndexDefinition.h"
#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CQuivMasterIndexRpt.h"
#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/records/CQuivSecurityField.h"
#include "qvlink/core/records/CQuivSecurityFieldValue.h"
#include "qvlink/core/records/CQuivSecurityGroupInfo.h"
#include "qvlink/core/records/CQuivSecurityIndexInfo.h"
#include "qvlink/core/records/CQuivSupervisorGroupInfo.h"
#include "qvlink/core/records/CQuivUserIDName.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"
#include "qvlink/core/servers/CQuivMasterServer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvlink {

// Where a page of master index matches starts: a hit's profile, version and index number.
struct MatchKey {
    std::string profile;
    std::uint32_t version = 0;
    std::int32_t indexNumber = 0;

    bool operator==(const MatchKey&) const = default;
};

// Where a page of custom index matches starts: a match's profile, version, page and line.
struct CustomMatchKey {
    std::string profile;
    std::uint32_t version = 0;
    std::uint32_t page = 0;
    std::uint32_t line = 0;

    bool operator==(const CustomMatchKey&) const = default;
};

class CClient : public com::Object<CClient, IClient, IReportProfilePage> {
public:
    // Reads the server registrations.
    CClient();

    HRESULT OnStartPage(IUnknown* piUnk) override;
    HRESULT OnEndPage() override;
    HRESULT Logon(BSTR Server, BSTR UserID, BSTR PassWord, const VARIANT& ChangePassword,
                  const VARIANT& NewPassword, std::int32_t* istat) override;
    HRESULT GetFirstServer(VARIANT* pServers, std::int32_t* istat) override;
    HRESULT GetNextServer(VARIANT* pServers, std::int32_t* istat) override;
    HRESULT get_AuthorityLevel(std::int32_t* level) override;
    HRESULT get_PassWord(BSTR* password) override;
    HRESULT get_UserName(BSTR* userName) override;
    HRESULT ChangePassword(BSTR UserID, BSTR PassWord, BSTR NewPassword, std::int32_t ReqChange,
                           std::int32_t* istat) override;
    HRESULT RemoveServer(BSTR bstrServerName, std::int32_t* pstat) override;
    HRESULT get_ServerAddress(BSTR* address) override;
    HRESULT get_LogonServerPort(std::int32_t* port) override;
    HRESULT get_ReportServerPort(std::int32_t* port) override;
    HRESULT get_ServerName(BSTR* name) override;
    HRESULT GetServerInfo(BSTR bstrServerName, VARIANT* pvarServerInfo,
                          std::int32_t* pstat) override;
    HRESULT CreateServerInfo(VARIANT* pvarServerInfo, std::int32_t* pstat) override;
    HRESULT get_Department(BSTR* department) override;
    HRESULT LogonLanClient(BSTR ServerName, BSTR UserID, BSTR PassWord,
                           const VARIANT& ChangePassword, const VARIANT& NewPassword,
                           std::int32_t* istat) override;
    HRESULT LogonWebClient(BSTR ServerName, BSTR UserID, BSTR PassWord,
                           const VARIANT& ChangePassword, const VARIANT& NewPassword,
                           std::int32_t* istat) override;
    HRESULT ChannelConnect(BSTR Server, BSTR UserID, std::int32_t* istat) override;
    HRESULT get_ClientID(std::int32_t* clientId) override;
    HRESULT put_ClientID(std::int32_t clientId) override;
    HRESULT get_ShowLogon(std::int32_t* showLogon) override;

    // The catalogue (CClientCatalogue.cpp).
    HRESULT GetFirstGroup(VARIANT* pGroup, const VARIANT& UserIDKey, std::int32_t* istat) override;
    HRESULT GetNextGroup(VARIANT* pGroup, std::int32_t* istat) override;
    HRESULT GetLastGroup(VARIANT* pGroup, const VARIANT& UserIDKey, std::int32_t* istat) override;
    HRESULT GetPrevGroup(VARIANT* pGroup, std::int32_t* istat) override;
    HRESULT GoToGroup(BSTR GroupKey, VARIANT* pGroup, const VARIANT& UserIDKey,
                      std::int32_t* istat) override;
    HRESULT GetFirstReportProfile(BSTR GroupName, VARIANT* pProfile, VARIANT* pDescription,
                                  std::int32_t* istat) override;
    HRESULT GetNextReportProfiles(NameRows* rows, std::int32_t* istat) override;
    HRESULT GetNextReportProfile(VARIANT* pProfile, VARIANT* pDescription,
                                 std::int32_t* istat) override;
    HRESULT GetLastReportProfile(BSTR GroupName, VARIANT* pProfile, VARIANT* pDescription,
                                 std::int32_t* istat) override;
    HRESULT GetPrevReportProfile(VARIANT* pProfile, VARIANT* pDescription,
                                 std::int32_t* istat) override;
    HRESULT GoToReportProfile(BSTR GroupName, BSTR ProfileKey, VARIANT* pProfile,
                              VARIANT* pDescription, std::int32_t* istat) override;
    HRESULT GetFirstVersion(BSTR ReportName, VARIANT* pvarReportVersion,
                            std::int32_t* istat) override;
    HRESULT GetNextVersion(VARIANT* pvarReportVersion, std::int32_t* istat) override;
    HRESULT GetLastVersion(BSTR ReportName, VARIANT* pvarReportVersion,
                           std::int32_t* istat) override;
    HRESULT GetPrevVersion(VARIANT* pvarReportVersion, std::int32_t* istat) override;
    HRESULT GoToVersion(BSTR ReportName, std::int32_t VersionNum, VARIANT* pvarReportVersion,
                        std::int32_t* istat) override;
    HRESULT OpenReport(BSTR ReportName, std::int32_t lVersion, VARIANT* pvarReport,
                       std::int32_t* istat) override;
    HRESULT GetFirstUserID(VARIANT* pvarUserID, VARIANT* pvarUserName,
                           std::int32_t* istat) override;
    HRESULT GetNextUserID(VARIANT* pvarUserID, VARIANT* pvarUserName, std::int32_t* istat) override;
    HRESULT GetFirstImportFileName(BSTR szFileMask, VARIANT* pvarFileName,
                                   std::int32_t* istat) override;
    HRESULT GetNextImportFileName(VARIANT* pvarFileName, std::int32_t* istat) override;

    // Index definitions, master indexes and import profiles (CClientDefinitions.cpp).
    HRESULT GetFirstIndexDef(BSTR ReportName, VARIANT* pvarIndexDef, std::int32_t* istat) override;
    HRESULT GetNextIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) override;
    HRESULT GetPrevIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) override;
    HRESULT GetLastIndexDef(BSTR ReportName, VARIANT* pvarIndexDef, std::int32_t* istat) override;
    HRESULT GetMasterIndexDef(BSTR MasterXID, VARIANT* pvarIndexDef, std::int32_t* istat) override;
    HRESULT GetFirstMasterIndex(VARIANT* pIndexes, std::int32_t* istat) override;
    HRESULT GetNextMasterIndex(VARIANT* pIndexes, std::int32_t* istat) override;
    HRESULT GetPrevMasterIndex(VARIANT* pIndexes, std::int32_t* istat) override;
    HRESULT GetLastMasterIndex(VARIANT* pIndexes, std::int32_t* istat) override;
    HRESULT GetFirstMasterMatch(BSTR MasterXIDKey, BSTR SearchKey, VARIANT* pvarMasterIndexRpt,
                                std::int32_t* istat) override;
    HRESULT GetNextMasterMatch(VARIANT* pvarMasterIndexRpt, std::int32_t* istat) override;
    HRESULT GetLastMasterMatch(BSTR MasterXIDKey, BSTR SearchKey, VARIANT* pvarMasterIndexRpt,
                               std::int32_t* istat) override;
    HRESULT GetPrevMasterMatch(VARIANT* pvarMasterIndexRpt, std::int32_t* istat) override;
    HRESULT GetFirstImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) override;
    HRESULT GetNextImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) override;
    HRESULT GetPrevImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) override;
    HRESULT GetLastImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) override;
    HRESULT GetImportProfile(BSTR ImpProfKey, VARIANT* ppImportProfile,
                             std::int32_t* istat) override;
    // Security, user administration and command security (CClientSecurity.cpp,
    // CClientCommandSecurity.cpp).
    HRESULT GetFirstArchiveGroup(VARIANT* pvarArchiveGroup, std::int32_t* istat) override;
    HRESULT GetNextArchiveGroup(VARIANT* pvarArchiveGroup, std::int32_t* istat) override;
    HRESULT GetFirstDepartment(VARIANT* pvarDepartment, std::int32_t* istat) override;
    HRESULT GetNextDepartment(VARIANT* pvarDepartment, std::int32_t* istat) override;
    HRESULT CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* istat) override;
    HRESULT GetReportVersion(BSTR ReportName, std::int32_t lVersion, VARIANT* pvarReportVersion,
                             std::int32_t* istat) override;
    HRESULT GetFirstSecurityGroupName(VARIANT* GroupName, VARIANT* Description,
                                      std::int32_t* plStat) override;
    HRESULT GetNextSecurityGroupName(VARIANT* GroupName, VARIANT* Description,
                                     std::int32_t* plStat) override;
    HRESULT GetFirstSupervisorGroupName(VARIANT* GroupName, VARIANT* Description,
                                        std::int32_t* plStat) override;
    HRESULT GetNextSupervisorGroupName(VARIANT* GroupName, VARIANT* Description,
                                       std::int32_t* plStat) override;
    HRESULT GetSecurityGroup(BSTR GroupName, VARIANT* SecurityGroup, std::int32_t* plStat) override;
    HRESULT GetSupervisorGroup(BSTR GroupName, VARIANT* SupervisorGroup,
                               std::int32_t* plStat) override;
    HRESULT CreateSecurityGroup(BSTR GroupName, VARIANT* SecurityGroup,
                                std::int32_t* plStat) override;
    HRESULT CreateSupervisorGroup(BSTR GroupName, VARIANT* SupervisorGroup,
                                  std::int32_t* plStat) override;
    HRESULT DeleteSecurityGroup(BSTR GroupName, std::int32_t* plStat) override;
    HRESULT DeleteSupervisorGroup(BSTR GroupName, std::int32_t* plStat) override;
    HRESULT GetFirstSecurityField(VARIANT* SecurityField, std::int32_t* plStat) override;
    HRESULT GetNextSecurityField(VARIANT* SecurityField, std::int32_t* plStat) override;
    HRESULT CreateSecurityField(BSTR FieldName, VARIANT* SecurityFieldValue,
                                std::int32_t* plStat) override;
    HRESULT GetSecurityField(BSTR FieldName, VARIANT* SecurityFieldValue,
                             std::int32_t* plStat) override;
    HRESULT DeleteSecurityField(BSTR FieldName, std::int32_t* plStat) override;
    HRESULT GetFirstSecurityFieldValue(const VARIANT& Owner, VARIANT* SecurityField,
                                       std::int32_t* plStat) override;
    HRESULT GetNextSecurityFieldValue(VARIANT* SecurityFieldValue, std::int32_t* plStat) override;
    HRESULT CreateSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                     VARIANT* SecurityFieldValue, std::int32_t* plStat) override;
    HRESULT GetSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                  VARIANT* SecurityFieldValue, std::int32_t* plStat) override;
    HRESULT DeleteSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                     std::int32_t* plStat) override;
    HRESULT GetFirstSupervisedUser(BSTR Supervisor, BSTR* UserID, std::int32_t* plStat) override;
    HRESULT GetNextSupervisedUser(BSTR* UserID, std::int32_t* plStat) override;
    HRESULT AssignSupervisor(BSTR Supervisor, BSTR UserID, std::int32_t* plStat) override;
    HRESULT UnassignSupervisor(BSTR Supervisor, BSTR UserID, std::int32_t* plStat) override;
    HRESULT CreateSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                VARIANT* SecurityIndex, std::int32_t* plStat) override;
    HRESULT GetFirstSecurityIndexInfo(BSTR Owner, VARIANT* SecurityIndexInfo,
                                      std::int32_t* plStat) override;
    HRESULT GetNextSecurityIndexInfo(VARIANT* SecurityIndexInfo, std::int32_t* plStat) override;
    HRESULT DeleteSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                std::int32_t* plStat) override;
    HRESULT GetSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                             VARIANT* SecurityIndex, std::int32_t* plStat) override;
    // Custom index matches (CClientCustomMatches.cpp).
    HRESULT GetFirstCustomMatch(BSTR Criteria, BSTR FieldDefs, BSTR OrderBy,
                                VARIANT* pvarCustomIndexRpt, std::int32_t* istat) override;
    HRESULT GetNextCustomMatch(VARIANT* pvarCustomIndexRpt, std::int32_t* istat) override;
    HRESULT GetFirstCustomMatch2(BSTR Criteria, BSTR FieldDefs, BSTR OrderBy,
                                 VARIANT* pvarCustomIndexRpt, std::int32_t* istat) override;
    HRESULT GetNextCustomMatch2(VARIANT* pvarCustomIndexRpt, std::int32_t* istat) override;
    HRESULT get_LogonEnded(std::int32_t* pVal) override;
    HRESULT IsConnected(std::int32_t* pVal) override;
    HRESULT GetCIDInfoUser(BSTR Key, VARIANT* Id, VARIANT* Description, VARIANT* TableName,
                           VARIANT* FieldDefs, VARIANT* OrderBy, std::int32_t* istat) override;
    HRESULT GetCIDInfoReport(BSTR Key, VARIANT* Id, VARIANT* Description, VARIANT* TableName,
                             VARIANT* FieldDefs, VARIANT* OrderBy, std::int32_t* istat) override;
    HRESULT GetCIDScript(std::int32_t Id, VARIANT* Script, std::int32_t* istat) override;
    HRESULT GetGenDefaultCmdSecurity(VARIANT* secArray, BSTR* WhichSecurity,
                                     std::int32_t* istat) override;
    HRESULT SetGenDefaultCmdSecurity(VARIANT* secArray, VARIANT* RsecArray,
                                     std::int32_t* istat) override;
    HRESULT GetUserDefaultCmdSecurity(BSTR UserID, VARIANT* secArray, BSTR* WhichSecurity,
                                      std::int32_t* istat) override;
    HRESULT SetUserDefaultCmdSecurity(BSTR UserID, VARIANT* secArray, VARIANT* RsecArray,
                                      std::int32_t* istat) override;
    HRESULT GetProfileDefaultCmdSecurity(BSTR profile, VARIANT* secArray, BSTR* WhichSecurity,
                                         std::int32_t* istat) override;
    HRESULT SetProfileDefaultCmdSecurity(BSTR profile, VARIANT* secArray, VARIANT* RsecArray,
                                         std::int32_t* istat) override;
    HRESULT GetUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                         BSTR* WhichSecurity, std::int32_t* istat) override;
    HRESULT SetUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                         VARIANT* RsecArray, std::int32_t* istat) override;
    HRESULT DeleteUserDefaultCmdSecurity(BSTR user, std::int32_t* istat) override;
    HRESULT DeleteProfileDefaultCmdSecurity(BSTR profile, std::int32_t* istat) override;
    HRESULT GetFirstReportProfileForUser(BSTR GroupName, BSTR UserID, VARIANT* pProfile,
                                         VARIANT* pDescription, std::int32_t* istat) override;
    HRESULT GetNextReportProfileForUser(BSTR UserID, VARIANT* pProfile, VARIANT* pDescription,
                                        std::int32_t* istat) override;
    HRESULT DeleteUserRptProfileCmdSecurity(BSTR UserID, BSTR profile,
                                            std::int32_t* istat) override;
    HRESULT IsClientLocal(std::int32_t* pVal) override;
    HRESULT GetRemoteGenDefaultCmdSecurity(VARIANT* secArray, BSTR* WhichSecurity,
                                           std::int32_t* istat) override;
    HRESULT GetRemoteUserDefaultCmdSecurity(BSTR UserID, VARIANT* secArray, BSTR* WhichSecurity,
                                            std::int32_t* istat) override;
    HRESULT GetRemoteProfileDefaultCmdSecurity(BSTR profile, VARIANT* secArray, BSTR* WhichSecurity,
                                               std::int32_t* istat) override;
    HRESULT GetRemoteUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                               BSTR* WhichSecurity, std::int32_t* istat) override;
    // The administration members (CClientAdministration.cpp).
    HRESULT GetUserProfile(BSTR UserIDKey, VARIANT* pvarUserProfile, std::int32_t* istat) override;
    HRESULT CreateUserProfile(VARIANT* pvarUserProfile, std::int32_t* istat) override;
    HRESULT DeleteUserProfile(BSTR UserID, std::int32_t* istat) override;
    HRESULT GetImageMapping(BSTR ReportName, VARIANT* pvarImageMapping,
                            std::int32_t* istat) override;
    HRESULT InsertReportGroup(BSTR ReportGroup, BSTR PcRptName, std::int32_t* istat) override;
    HRESULT DeleteReportGroup(BSTR ReportGroup, const VARIANT& PcRptName,
                              std::int32_t* istat) override;
    HRESULT DeleteReportProfile(BSTR ReportName, std::int32_t* istat) override;
    HRESULT DeleteReportVersion(BSTR ReportName, std::int32_t lVersion,
                                std::int32_t* istat) override;
    HRESULT DeleteImportProfile(BSTR ImpProfName, std::int32_t* istat) override;
    HRESULT CreateImportProfile(VARIANT* pvarImportProfile, std::int32_t* istat) override;
    HRESULT GetReportDefinition(BSTR RptName, VARIANT* ppvarRptDef, std::int32_t* istat) override;
    HRESULT CreateReportDefinition(VARIANT* ppvarRptDef, std::int32_t* istat) override;
    HRESULT CreateMasterIndexDef(VARIANT* ppvarMasterIndexDef, std::int32_t* istat) override;
    HRESULT DeleteMasterIndexDef(BSTR MasterXID, std::int32_t* istat) override;
    HRESULT FileExists(BSTR FileName, std::int32_t iType, std::int32_t* bExists,
                       std::int32_t* istat) override;
    HRESULT ImportFile(BSTR FileName, BSTR CrrgCntl, BSTR SourceData, std::int32_t LRecl,
                       const VARIANT& ProfName, const VARIANT& PcRptName,
                       std::int32_t* istat) override;
    HRESULT GetFirstMasterIndexData(BSTR MasterXID, VARIANT* pvarData, VARIANT* CriteriaCollection,
                                    std::int32_t* istat) override;
    HRESULT GetNextMasterIndexData(VARIANT* pvarData, std::int32_t* istat) override;
    HRESULT GetLastMasterIndexData(BSTR MasterXID, VARIANT* pvarData, VARIANT* CriteriaCollection,
                                   std::int32_t* istat) override;
    HRESULT GetPrevMasterIndexData(VARIANT* pvarData, std::int32_t* istat) override;
    HRESULT GetLogonDefaults(VARIANT* pVar, std::int32_t* istat) override;
    HRESULT GetFirstReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat) override;
    HRESULT GetNextReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat) override;
    HRESULT CreateReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat) override;
    HRESULT GetFirstReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat) override;
    HRESULT GetNextReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat) override;
    HRESULT GetLastReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat) override;
    HRESULT GetPrevReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat) override;
    HRESULT GoToReportProfileInfo(BSTR ProfileKey, VARIANT* pvarReportProfileInfo,
                                  std::int32_t* istat) override;
    HRESULT GetFirstUserProfileInfo(VARIANT* pvarUserProfileInfo, std::int32_t* istat) override;
    HRESULT GetNextUserProfileInfo(VARIANT* pvarUserProfileInfo, std::int32_t* istat) override;
    HRESULT GetReportGroupInfo(BSTR GroupName, VARIANT* pvarReportGroupInfo,
                               std::int32_t* istat) override;
    HRESULT GetReportProfileInfo(BSTR ProfileName, VARIANT* pvarReportProfileInfo,
                                 std::int32_t* istat) override;
    HRESULT GetUserProfileInfo(BSTR UserID, VARIANT* pvarUserProfileInfo,
                               std::int32_t* istat) override;
    HRESULT RecycleReport(BSTR ReportProfileName, std::int32_t VersionNum,
                          const VARIANT& NewReportProfileName, std::int32_t* istat) override;

    // Entries per page of the catalogue lists: the most a page asks for. A name list's
    // page holds 999 of them, not 1000: the session asks the server for 999 at a time, and
    // its second request, for the one entry left, is answered from the last name again,
    // which it drops as the repeat. No entry is lost by that: the next page is asked for
    // from the last name held, and an entry deleted there meanwhile takes no other with
    // it (PagedList.h).
    static constexpr std::int32_t kNamePage = 1000;
    static constexpr std::int32_t kVersionPage = 500;
    static constexpr std::int32_t kFieldPage = 700;

    // For ServerInfo: 1 when added (the cached server list is dropped), 0 when the name
    // is registered already or the registrations cannot be saved.
    int AddRegistration(const std::string& name, const std::string& address,
                        std::int32_t reportServerPort, std::int32_t logonServerPort);
    // 1 when changed, 0 when the name is not registered; the cached list stays.
    int UpdateRegistration(const std::string& name, const std::string& address,
                           std::int32_t reportServerPort, std::int32_t logonServerPort);

    // The session for the objects bound to it; null before a logon.
    const SessionRef& session() const { return session_; }

private:
    HRESULT LogonAs(int clientType, BSTR server, BSTR userId, BSTR password,
                    const VARIANT& changePassword, const VARIANT& newPassword, std::int32_t* istat);
    // Loads the server list when none is cached; false (and none cached) when it is empty.
    bool LoadServerList();
    // Every cached list and its started flag go: they were read for the session replaced.
    void DiscardLists();
    // The session, or "User not logged on" raised.
    HRESULT NeedSession() const;
    // After a lookup or definition fetch that brought nothing, where the server says "not
    // there" by a refusal: a refusal leaves the status -1 (not there, or refused: the
    // caller confirms through a list), a request that got no answer raises kNotAnswered.
    // `call` is marked before the lookup asks anything: one it never sent is "not there".
    using ClientCall = CallRequests<CQuivClient>;
    HRESULT NotThereOrRefused(const ClientCall& call) const;
    // A store's answer on the logon connection (StoreAnswer.h): `store` makes it and gives
    // its status, told when the server answered; "not answered" raised when it did not.
    HRESULT StoreAnswered(const std::function<std::int32_t()>& store, std::int32_t* istat) const;
    template <class T, class F> HRESULT SessionGet(T* result, F&& read);
    // A catalogue member: status -1, the logon checked, then `body`.
    template <class F> HRESULT CatalogueMember(std::int32_t* istat, F&& body);
    // A delete, insert or assignment: a catalogue member whose status is 0 when `op` gives 1.
    template <class F> HRESULT AcceptedMember(std::int32_t* istat, F&& op);
    HRESULT GroupStep(VARIANT* out, std::int32_t* istat, PageStep step);
    HRESULT ProfileStep(VARIANT* name, VARIANT* description, std::int32_t* istat, PageStep step);
    HRESULT VersionStep(VARIANT* out, std::int32_t* istat, PageStep step);

    std::optional<std::vector<std::string>> FetchGroups(const std::string& start,
                                                        PageDirection direction);
    // A security family's step: GetNext before its GetFirst raises "Invalid calling
    // sequence", the end leaves the status -1, an entry is handed out by `store`.
    // A page that never came, or that the server refused, raises kListNotReceived.
    template <class List, class Store>
    HRESULT SecurityStep(const List& list, PageStep step, Store&& store);
    // The command security of one level, local or remote, into `secArray`.
    template <class Retrieve>
    HRESULT CmdSecurityGet(VARIANT* secArray, BSTR* WhichSecurity, std::int32_t* istat,
                           Retrieve&& retrieve);
    // Both permission arrays into the session's blocks, then the level's save.
    template <class Save>
    HRESULT CmdSecuritySet(VARIANT* secArray, VARIANT* RsecArray, std::int32_t* istat, Save&& save);
    // A custom-match member: the short form (161) or the long form (187) for this call's
    // fetches, then `step`'s match handed out.
    template <class Step>
    HRESULT CustomMatchMember(bool longForm, VARIANT* out, std::int32_t* istat, Step&& step);
    HRESULT FirstCustomMatch(bool longForm, BSTR criteria, BSTR fieldDefs, BSTR orderBy,
                             VARIANT* out, std::int32_t* istat);
    std::optional<std::vector<CQuivMasterIndexRpt>> FetchCustomMatches(const CustomMatchKey& start);
    HRESULT CIDInfo(int selector, BSTR Key, VARIANT* Id, VARIANT* Description, VARIANT* TableName,
                    VARIANT* FieldDefs, VARIANT* OrderBy, std::int32_t* istat);

    std::optional<std::vector<CQuivProfile>> FetchProfiles(const std::string& start,
                                                           PageDirection direction);
    std::optional<std::vector<CQuivVersion>> FetchVersions(const std::uint32_t& start,
                                                           PageDirection direction);
    std::optional<std::vector<CQuivUserIDName>> FetchUserIds(const std::string& start,
                                                             PageDirection direction);
    std::optional<std::vector<std::string>>
    FetchNames(const std::string& start, PageDirection direction, bool importProfiles);
    // A definition member: status -1, the logon checked, the out VARIANT required, then
    // `body`.
    template <class F> HRESULT DefinitionMember(VARIANT* out, std::int32_t* istat, F&& body);
    HRESULT NameStep(PagedList<std::string, std::string>& list, VARIANT* out, std::int32_t* istat,
                     PageStep step);
    HRESULT IndexDefStep(VARIANT* out, std::int32_t* istat, PageStep step);
    HRESULT MatchStep(VARIANT* out, std::int32_t* istat, PageStep step);
    std::optional<std::vector<CQuivMasterIndexRpt>> FetchMatches(const MatchKey& start,
                                                                 PageDirection direction);
    HRESULT HandOutImportProfile(std::unique_ptr<CQuivImportProfile> record, VARIANT* out,
                                 std::int32_t* istat);

    // Administration (CClientAdministration.cpp).
    // An administration member: status -1, the logon checked, then `body`.
    template <class F> HRESULT AdminMember(std::int32_t* istat, F&& body);
    HRESULT GroupInfoStep(VARIANT* out, std::int32_t* istat, PageStep step);
    HRESULT ProfileInfoStep(VARIANT* out, std::int32_t* istat, PageStep step);
    HRESULT UserInfoStep(VARIANT* out, std::int32_t* istat, PageStep step);
    enum class DataStep { First, Next, Last, Prev };
    HRESULT MasterDataStart(BSTR id, VARIANT* out, const VARIANT* criteria, std::int32_t* istat,
                            DataStep step);
    HRESULT MasterDataMove(VARIANT* out, std::int32_t* istat, DataStep step);
    std::optional<std::vector<std::string>> FetchMasterData(DataStep step);
    // Takes a fetched page as the cached rows, the cursor on its first row (forward) or its
    // last (backward).
    void MasterDataPage(std::vector<std::string> rows, DataStep step);
    // A fetch that brought no page (no answer or a refusal): raises, as no end of the rows.
    HRESULT MasterDataNotReceived();

    CQuivMasterServer directory_;
    std::unique_ptr<CQuivServerVector> servers_;
    std::size_t serverCursor_ = 0;
    std::unique_ptr<CQuivServer> serverEntry_;
    SessionRef session_;
    bool loggedOn_ = false;
    // The session was made by ChannelConnect: its client id is the caller's to set.
    bool channel_ = false;

    // The catalogue lists, each with the input of its last GetFirst / GetLast / GoTo.
    std::string groupFilter_;
    PagedList<std::string, std::string> groups_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection d) { return FetchGroups(start, d); },
        [](const std::string& name) { return name; }};
    std::string profileGroup_;
    PagedList<CQuivProfile, std::string> profiles_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection d) { return FetchProfiles(start, d); },
        [](const CQuivProfile& p) { return p.Name(); }};
    std::string versionReport_;
    PagedList<CQuivVersion, std::uint32_t> versions_{
        PageKeys::Continued,
        [this](const std::uint32_t& start, PageDirection d) { return FetchVersions(start, d); },
        [](const CQuivVersion& v) { return v.Version(); },
        [](const std::uint32_t& key, PageDirection d) -> std::uint32_t {
            if (d == PageDirection::Forward) return key + 1;
            return key == 0 ? 0 : key - 1;
        }};
    PagedList<CQuivUserIDName, std::string> userIds_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection d) { return FetchUserIds(start, d); },
        [](const CQuivUserIDName& u) { return u.UserID(); }};
    // Index definitions come whole; the other lists are paged by name, the matches by
    // the hit's profile, version and index number within the remembered search.
    PagedList<CIndexDefinition, int> indexDefs_{
        PageKeys::Whole, [](const int&, PageDirection) { return std::nullopt; },
        [](const CIndexDefinition& d) { return d.GetIndexNumber(); }};
    PagedList<std::string, std::string> masterIndexes_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection d) { return FetchNames(start, d, false); },
        [](const std::string& name) { return name; }};
    std::string matchIndex_;
    std::string matchSearchKey_;
    PagedList<CQuivMasterIndexRpt, MatchKey> matches_{
        PageKeys::Repeated,
        [this](const MatchKey& start, PageDirection d) { return FetchMatches(start, d); },
        [](const CQuivMasterIndexRpt& m) {
            return MatchKey{m.Profile(), m.Version(), m.IndexNumber()};
        }};
    PagedList<std::string, std::string> importProfiles_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection d) { return FetchNames(start, d, true); },
        [](const std::string& name) { return name; }};
    // The information enumerations, apart from the name lists above.
    PagedList<CQuivGroup, std::string> groupInfos_{
        PageKeys::Repeated,
        [this](const std::string& start,
               PageDirection d) -> std::optional<std::vector<CQuivGroup>> {
            return session_->RetrieveReportGroups(start, d == PageDirection::Forward ? 1 : 0, 1,
                                                  kNamePage);
        },
        [](const CQuivGroup& g) { return g.Name(); }};
    PagedList<CQuivProfile, std::string> profileInfos_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection d) {
            return session_->RetrieveReportProfiles("", start, d == PageDirection::Forward ? 1 : 0,
                                                    1, kNamePage);
        },
        [](const CQuivProfile& p) { return p.Name(); }};
    PagedList<std::string, std::string> userInfos_{PageKeys::Repeated,
                                                   [this](const std::string& start, PageDirection) {
                                                       return session_->RetrieveUserIDs("", start,
                                                                                        kNamePage);
                                                   },
                                                   [](const std::string& id) { return id; }};
    // The master index data rows of the last GetFirst / GetLast, with its input.
    std::string masterDataId_;
    std::vector<CSearchFieldCriteria> masterDataCriteria_;
    std::vector<std::string> masterData_;
    std::size_t masterDataCursor_ = 0;
    bool masterDataStarted_ = false;
    // Nothing lies beyond the cached rows going forward / backward: a first page has nothing
    // before it and a last page nothing after it, and a short page ends the walk only in
    // the direction it was fetched.
    bool masterDataEndForward_ = false;
    bool masterDataEndBackward_ = false;
    // The server pages on from the page it sent last; after a fetch that found nothing it
    // stands one page beyond the cached rows, on the side of that step.
    std::optional<DataStep> masterDataBeyond_;
    PagedList<std::string, std::string> importFiles_{
        PageKeys::Whole, [](const std::string&, PageDirection) { return std::nullopt; },
        [](const std::string& name) { return name; }};

    // Set while the report-profile walk lists the profiles a user may see: the user id
    // the next page is asked for. The plain profile members clear it.
    std::optional<std::string> profileUser_;

    // The security families, each with the input its GetNext reuses.
    PagedList<std::string, std::string> archiveGroups_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection) {
            return session_->RetrieveArchiveGroups(start, 1, 1, kNamePage);
        },
        [](const std::string& name) { return name; }};
    PagedList<std::string, std::string> departments_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection) {
            return session_->RetrieveDepartments(start, 1, 1, kNamePage);
        },
        [](const std::string& name) { return name; }};
    PagedList<CQuivSecurityGroupInfo, std::string> securityGroupNames_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection) {
            return session_->RetrieveSecurityGroups(start, 1, 1, kNamePage);
        },
        [](const CQuivSecurityGroupInfo& g) { return g.Name(); }};
    PagedList<CQuivSupervisorGroupInfo, std::string> supervisorGroupNames_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection) {
            return session_->RetrieveSupervisorGroups(start, 1, 1, kNamePage);
        },
        [](const CQuivSupervisorGroupInfo& g) { return g.Name(); }};
    PagedList<CQuivSecurityField, std::string> securityFields_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection) {
            return session_->RetrieveSecurityFields(start, 1, 1, kFieldPage);
        },
        [](const CQuivSecurityField& f) { return f.Name(); }};
    std::string fieldValueOwner_;
    PagedList<CQuivSecurityFieldValue, std::pair<std::string, std::string>> fieldValues_{
        PageKeys::Repeated,
        [this](const std::pair<std::string, std::string>& start, PageDirection) {
            return session_->RetrieveSecurityFieldValues(fieldValueOwner_, start.first,
                                                         start.second, 1, 1, kNamePage);
        },
        [](const CQuivSecurityFieldValue& v) { return std::pair(v.Name(), v.Value()); }};
    std::string supervisor_;
    PagedList<std::string, std::string> supervisedUsers_{
        PageKeys::Repeated,
        [this](const std::string& start, PageDirection) {
            return session_->RetrieveSupervisedUsers(supervisor_, start, 1, 1, kNamePage);
        },
        [](const std::string& id) { return id; }};
    std::string indexInfoOwner_;
    PagedList<CQuivSecurityIndexInfo, std::pair<std::string, std::int32_t>> indexInfos_{
        PageKeys::Repeated,
        [this](const std::pair<std::string, std::int32_t>& start, PageDirection) {
            return session_->RetrieveSecurityIndexInfo(indexInfoOwner_, start.first, start.second,
                                                       1, 1, kNamePage);
        },
        [](const CQuivSecurityIndexInfo& i) { return std::pair(i.ReportName(), i.IndexNumber()); }};
    // The custom index matches: both forms share the page and the texts of the last
    // GetFirst; each call says which form its fetches use. Kept apart from the master
    // index matches, so that neither walk replaces the other's page.
    std::string customCriteria_;
    std::string customFieldDefs_;
    std::string customOrderBy_;
    bool customLongForm_ = false;
    PagedList<CQuivMasterIndexRpt, CustomMatchKey> customMatches_{
        PageKeys::Repeated,
        [this](const CustomMatchKey& start, PageDirection) { return FetchCustomMatches(start); },
        [](const CQuivMasterIndexRpt& m) {
            return CustomMatchKey{m.Profile(), m.Version(), static_cast<std::uint32_t>(m.PageNo()),
                                  static_cast<std::uint32_t>(m.LineNo())};
        }};
};

template <class T, class F> HRESULT CClient::SessionGet(T* result, F&& read)
{
    return getterMember(CLSID_Client, result, [&]() -> HRESULT {
        if (const HRESULT hr = NeedSession(); win::FAILED(hr)) return hr;
        return read();
    });
}

template <class F> HRESULT CClient::CatalogueMember(std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_Client, istat, kIstatFailed, [&]() -> HRESULT {
        if (const HRESULT hr = NeedSession(); win::FAILED(hr)) return hr;
        return body();
    });
}

template <class F> HRESULT CClient::AcceptedMember(std::int32_t* istat, F&& op)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        return StoreAnswered([&] { return acceptedStatus(op()); }, istat);
    });
}

} // namespace qvlink
