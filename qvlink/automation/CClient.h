#pragma once
// The Client object: the server directory and its cached list, and the logon session of
// one server with the entry it was made for.
#include "qvlink/automation/PagedList.h"
#include "qvlink/automation/QvLinkLib.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/records/CQuivUserIDName.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"
#include "qvlink/core/servers/CQuivMasterServer.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvlink {

class CClient : public com::Object<CClient, IClient> {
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

    // Entries per page of the catalogue lists.
    static constexpr std::int32_t kNamePage = 1000;
    static constexpr std::int32_t kVersionPage = 500;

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
    // The session, or "User not logged on" raised.
    HRESULT NeedSession() const;
    template <class T, class F> HRESULT SessionGet(T* result, F&& read);
    // A catalogue member: status -1, the logon checked, then `body`.
    template <class F> HRESULT CatalogueMember(std::int32_t* istat, F&& body);
    HRESULT GroupStep(VARIANT* out, std::int32_t* istat, PageStep step);
    HRESULT ProfileStep(VARIANT* name, VARIANT* description, std::int32_t* istat, PageStep step);
    HRESULT VersionStep(VARIANT* out, std::int32_t* istat, PageStep step);

    std::optional<std::vector<std::string>> FetchGroups(const std::string& start,
                                                        PageDirection direction);
    std::optional<std::vector<CQuivProfile>> FetchProfiles(const std::string& start,
                                                           PageDirection direction);
    std::optional<std::vector<CQuivVersion>> FetchVersions(const std::uint32_t& start,
                                                           PageDirection direction);
    std::optional<std::vector<CQuivUserIDName>> FetchUserIds(const std::string& start,
                                                             PageDirection direction);

    // Administration (CClientAdministration.cpp).
    // An administration member: status -1, the logon checked, then `body`.
    template <class F> HRESULT AdminMember(std::int32_t* istat, F&& body);
    // A delete or insert member: status 0 when `op` gives 1.
    template <class F> HRESULT AcceptedMember(std::int32_t* istat, F&& op);
    HRESULT GroupInfoStep(VARIANT* out, std::int32_t* istat, PageStep step);
    HRESULT ProfileInfoStep(VARIANT* out, std::int32_t* istat, PageStep step);
    HRESULT UserInfoStep(VARIANT* out, std::int32_t* istat, PageStep step);
    enum class DataStep { First, Next, Last, Prev };
    HRESULT MasterDataStart(BSTR id, VARIANT* out, const VARIANT* criteria, std::int32_t* istat,
                            DataStep step);
    HRESULT MasterDataMove(VARIANT* out, std::int32_t* istat, DataStep step);
    std::optional<std::vector<std::string>> FetchMasterData(DataStep step);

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
    PagedList<std::string, std::string> importFiles_{
        PageKeys::Whole, [](const std::string&, PageDirection) { return std::nullopt; },
        [](const std::string& name) { return name; }};
};

} // namespace qvlink
