#pragma once
// QvLinkLib, the type library of QvLink's automation objects: the library, class and
// interface identifiers, the ProgIDs, and the dual interfaces with their DISPIDs. Every
// deliverable that creates or calls QvLink's objects includes this header and nothing
// else of QvLink.
//
// An interface lists the members built so far, in slot order; it grows as its object's
// members are added. Identifiers are fixed: they are registered, and callers compile
// against them.
#include "platform/com/DispatchTable.h"
#include "platform/com/Variant.h"

#include <cstdint>

namespace qvlink {

using com::BSTR;
using com::HRESULT;
using com::IDispatch;
using com::IUnknown;
using com::VARIANT;

inline constexpr com::GUID LIBID_QvLinkLib =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00000000}");
inline constexpr const char* kQvLinkLibHelpString = "QvLink 1.0 Type Library";

// Coclasses, in type-library order.
inline constexpr com::CLSID CLSID_Client = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010001}");
inline constexpr com::CLSID CLSID_ReportVersion =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010002}");
inline constexpr com::CLSID CLSID_IndexDef =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010003}");
inline constexpr com::CLSID CLSID_IndexFld =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010004}");
inline constexpr com::CLSID CLSID_ReportPage =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010005}");
inline constexpr com::CLSID CLSID_IndexPage =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010006}");
inline constexpr com::CLSID CLSID_IndexVal =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010007}");
inline constexpr com::CLSID CLSID_SearchFldCriteria =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010008}");
inline constexpr com::CLSID CLSID_SearchCriteriaCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010009}");
inline constexpr com::CLSID CLSID_IndexValueCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000A}");
inline constexpr com::CLSID CLSID_IndexDefCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000B}");
inline constexpr com::CLSID CLSID_MasterIndexFld =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000C}");
inline constexpr com::CLSID CLSID_MasterIndexDef =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000D}");
inline constexpr com::CLSID CLSID_MasterIndexReport =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000E}");
inline constexpr com::CLSID CLSID_MasterIndexDefCol =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000F}");
inline constexpr com::CLSID CLSID_MasterIndexRptCol =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010010}");
inline constexpr com::CLSID CLSID_UserProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010011}");
inline constexpr com::CLSID CLSID_ImageMapping =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010012}");
inline constexpr com::CLSID CLSID_ImportProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010013}");
inline constexpr com::CLSID CLSID_ExportTemplate =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010014}");
inline constexpr com::CLSID CLSID_ExportField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010015}");
inline constexpr com::CLSID CLSID_ExportTestField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010016}");
inline constexpr com::CLSID CLSID_ReportProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010017}");
inline constexpr com::CLSID CLSID_ReportCatalog =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010018}");
inline constexpr com::CLSID CLSID_TestFld = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010019}");
inline constexpr com::CLSID CLSID_ReportId =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001A}");
inline constexpr com::CLSID CLSID_MasterIndexAssignedProfIndex =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001B}");
inline constexpr com::CLSID CLSID_LogonDefaults =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001C}");
inline constexpr com::CLSID CLSID_ReportGroupInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001D}");
inline constexpr com::CLSID CLSID_ReportProfileInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001E}");
inline constexpr com::CLSID CLSID_UserProfileInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001F}");
inline constexpr com::CLSID CLSID_ServerInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010020}");
inline constexpr com::CLSID CLSID_SecurityGroup =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010021}");
inline constexpr com::CLSID CLSID_SupervisorGroup =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010022}");
inline constexpr com::CLSID CLSID_SecurityField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010023}");
inline constexpr com::CLSID CLSID_SecurityFieldValue =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010024}");
inline constexpr com::CLSID CLSID_SecurityIndexCriteria =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010025}");
inline constexpr com::CLSID CLSID_SecurityIndexInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010026}");
inline constexpr com::CLSID CLSID_SecurityIndex =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010027}");
inline constexpr com::CLSID CLSID_UserExpTempList =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010028}");

// Their interfaces, in the same order.
inline constexpr com::IID IID_IClient = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020001}");
inline constexpr com::IID IID_IReportVersion =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020002}");
inline constexpr com::IID IID_IIndexDef = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020003}");
inline constexpr com::IID IID_IIndexFld = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020004}");
inline constexpr com::IID IID_IReportPage = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020005}");
inline constexpr com::IID IID_IIndexPage = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020006}");
inline constexpr com::IID IID_IIndexVal = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020007}");
inline constexpr com::IID IID_ISearchFldCriteria =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020008}");
inline constexpr com::IID IID_ISearchCriteriaCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020009}");
inline constexpr com::IID IID_IIndexValueCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000A}");
inline constexpr com::IID IID_IIndexDefCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000B}");
inline constexpr com::IID IID_IMasterIndexFld =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000C}");
inline constexpr com::IID IID_IMasterIndexDef =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000D}");
inline constexpr com::IID IID_IMasterIndexReport =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000E}");
inline constexpr com::IID IID_IMasterIndexDefCol =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000F}");
inline constexpr com::IID IID_IMasterIndexRptCol =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020010}");
inline constexpr com::IID IID_IUserProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020011}");
inline constexpr com::IID IID_IImageMapping =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020012}");
inline constexpr com::IID IID_IImportProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020013}");
inline constexpr com::IID IID_IExportTemplate =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020014}");
inline constexpr com::IID IID_IExportField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020015}");
inline constexpr com::IID IID_IExportTestField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020016}");
inline constexpr com::IID IID_IReportProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020017}");
inline constexpr com::IID IID_IReportCatalog =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020018}");
inline constexpr com::IID IID_ITestFld = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020019}");
inline constexpr com::IID IID_IReportId = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001A}");
inline constexpr com::IID IID_IMasterIndexAssignedProfIndex =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001B}");
inline constexpr com::IID IID_ILogonDefaults =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001C}");
inline constexpr com::IID IID_IReportGroupInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001D}");
inline constexpr com::IID IID_IReportProfileInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001E}");
inline constexpr com::IID IID_IUserProfileInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001F}");
inline constexpr com::IID IID_IServerInfo = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020020}");
inline constexpr com::IID IID_ISecurityGroup =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020021}");
inline constexpr com::IID IID_ISupervisorGroup =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020022}");
inline constexpr com::IID IID_ISecurityField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020023}");
inline constexpr com::IID IID_ISecurityFieldValue =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020024}");
inline constexpr com::IID IID_ISecurityIndexCriteria =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020025}");
inline constexpr com::IID IID_ISecurityIndexInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020026}");
inline constexpr com::IID IID_ISecurityIndex =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020027}");
inline constexpr com::IID IID_IUserExpTempList =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020028}");
// ProgIDs of the classes QvDesk and the tests create.
inline constexpr const char* kProgIdClient = "QVBASE.Client.1";
inline constexpr const char* kProgIdServerInfo = "ServerInfo.ServerInfo.1";
inline constexpr const char* kProgIdExportTemplate = "QVLINK.export_template.1";
inline constexpr const char* kProgIdExportField = "QVLINK.export_field.1";
inline constexpr const char* kProgIdExportTestField = "QVLINK.export_test_field.1";

// The session object: one per logged-on server.
struct IClient : IDispatch {
    static constexpr com::IID kIid = IID_IClient;

    // Page hooks of a hosting web page; there is none on this platform.
    virtual HRESULT OnStartPage(IUnknown* piUnk) = 0;
    virtual HRESULT OnEndPage() = 0;
    virtual HRESULT Logon(BSTR Server, BSTR UserID, BSTR PassWord, const VARIANT& ChangePassword,
                          const VARIANT& NewPassword, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstServer(VARIANT* pServers, std::int32_t* istat) = 0;
    virtual HRESULT GetNextServer(VARIANT* pServers, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstGroup(VARIANT* pGroup, const VARIANT& UserIDKey,
                                  std::int32_t* istat) = 0;
    virtual HRESULT GetNextGroup(VARIANT* pGroup, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstVersion(BSTR ReportName, VARIANT* pvarReportVersion,
                                    std::int32_t* istat) = 0;
    virtual HRESULT GetNextVersion(VARIANT* pvarReportVersion, std::int32_t* istat) = 0;
    virtual HRESULT OpenReport(BSTR ReportName, std::int32_t lVersion, VARIANT* pvarReport,
                               std::int32_t* istat) = 0;
    virtual HRESULT GetFirstReportProfile(BSTR GroupName, VARIANT* pProfile, VARIANT* pDescription,
                                          std::int32_t* istat) = 0;
    virtual HRESULT GetNextReportProfile(VARIANT* pProfile, VARIANT* pDescription,
                                         std::int32_t* istat) = 0;
    virtual HRESULT get_AuthorityLevel(std::int32_t* level) = 0;
    virtual HRESULT get_PassWord(BSTR* password) = 0;
    virtual HRESULT get_UserName(BSTR* userName) = 0;
    virtual HRESULT GetFirstIndexDef(BSTR ReportName, VARIANT* pvarIndexDef,
                                     std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT GetMasterIndexDef(BSTR MasterXID, VARIANT* pvarIndexDef,
                                      std::int32_t* istat) = 0;
    virtual HRESULT GetFirstMasterIndex(VARIANT* pIndexes, std::int32_t* istat) = 0;
    virtual HRESULT GetNextMasterIndex(VARIANT* pIndexes, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevMasterIndex(VARIANT* pIndexes, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstMasterMatch(BSTR MasterXIDKey, BSTR SearchKey,
                                        VARIANT* pvarMasterIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT GetNextMasterMatch(VARIANT* pvarMasterIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstUserID(VARIANT* pvarUserID, VARIANT* pvarUserName,
                                   std::int32_t* istat) = 0;
    virtual HRESULT GetNextUserID(VARIANT* pvarUserID, VARIANT* pvarUserName,
                                  std::int32_t* istat) = 0;
    virtual HRESULT GetUserProfile(BSTR UserIDKey, VARIANT* pvarUserProfile,
                                   std::int32_t* istat) = 0;
    virtual HRESULT CreateUserProfile(VARIANT* pvarUserProfile, std::int32_t* istat) = 0;
    virtual HRESULT DeleteUserProfile(BSTR UserID, std::int32_t* istat) = 0;
    virtual HRESULT GetImageMapping(BSTR ReportName, VARIANT* pvarImageMapping,
                                    std::int32_t* istat) = 0;
    virtual HRESULT InsertReportGroup(BSTR ReportGroup, BSTR PcRptName, std::int32_t* istat) = 0;
    virtual HRESULT DeleteReportGroup(BSTR ReportGroup, const VARIANT& PcRptName,
                                      std::int32_t* istat) = 0;
    virtual HRESULT DeleteReportProfile(BSTR ReportName, std::int32_t* istat) = 0;
    virtual HRESULT DeleteReportVersion(BSTR ReportName, std::int32_t lVersion,
                                        std::int32_t* istat) = 0;
    virtual HRESULT DeleteImportProfile(BSTR ImpProfName, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) = 0;
    virtual HRESULT GetNextImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) = 0;
    virtual HRESULT GetImportProfile(BSTR ImpProfKey, VARIANT* ppImportProfile,
                                     std::int32_t* istat) = 0;
    virtual HRESULT CreateImportProfile(VARIANT* pvarImportProfile, std::int32_t* istat) = 0;
    virtual HRESULT GetLastIndexDef(BSTR ReportName, VARIANT* pvarIndexDef,
                                    std::int32_t* istat) = 0;
    virtual HRESULT GetLastVersion(BSTR ReportName, VARIANT* pvarReportVersion,
                                   std::int32_t* istat) = 0;
    virtual HRESULT GetPrevVersion(VARIANT* pvarReportVersion, std::int32_t* istat) = 0;
    virtual HRESULT GetLastImportProfile(VARIANT* pImpProfiles, std::int32_t* istat) = 0;
    virtual HRESULT GetReportDefinition(BSTR RptName, VARIANT* ppvarRptDef,
                                        std::int32_t* istat) = 0;
    virtual HRESULT CreateReportDefinition(VARIANT* ppvarRptDef, std::int32_t* istat) = 0;
    virtual HRESULT GetLastMasterIndex(VARIANT* pIndexes, std::int32_t* istat) = 0;
    virtual HRESULT CreateMasterIndexDef(VARIANT* ppvarMasterIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT DeleteMasterIndexDef(BSTR MasterXID, std::int32_t* istat) = 0;
    virtual HRESULT FileExists(BSTR FileName, std::int32_t iType, std::int32_t* bExists,
                               std::int32_t* istat) = 0;
    virtual HRESULT ImportFile(BSTR FileName, BSTR CrrgCntl, BSTR SourceData, std::int32_t LRecl,
                               const VARIANT& ProfName, const VARIANT& PcRptName,
                               std::int32_t* istat) = 0;
    virtual HRESULT GetFirstMasterIndexData(BSTR MasterXID, VARIANT* pvarData,
                                            VARIANT* CriteriaCollection, std::int32_t* istat) = 0;
    virtual HRESULT GetNextMasterIndexData(VARIANT* pvarData, std::int32_t* istat) = 0;
    virtual HRESULT GetLastMasterIndexData(BSTR MasterXID, VARIANT* pvarData,
                                           VARIANT* CriteriaCollection, std::int32_t* istat) = 0;
    virtual HRESULT ChangePassword(BSTR UserID, BSTR PassWord, BSTR NewPassword,
                                   std::int32_t ReqChange, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstImportFileName(BSTR szFileMask, VARIANT* pvarFileName,
                                           std::int32_t* istat) = 0;
    virtual HRESULT GetNextImportFileName(VARIANT* pvarFileName, std::int32_t* istat) = 0;
    virtual HRESULT GetLogonDefaults(VARIANT* pVar, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat) = 0;
    virtual HRESULT GetNextReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat) = 0;
    virtual HRESULT CreateReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstReportProfileInfo(VARIANT* pvarReportProfileInfo,
                                              std::int32_t* istat) = 0;
    virtual HRESULT GetNextReportProfileInfo(VARIANT* pvarReportProfileInfo,
                                             std::int32_t* istat) = 0;
    virtual HRESULT GetFirstUserProfileInfo(VARIANT* pvarUserProfileInfo, std::int32_t* istat) = 0;
    virtual HRESULT GetNextUserProfileInfo(VARIANT* pvarUserProfileInfo, std::int32_t* istat) = 0;
    virtual HRESULT GetReportGroupInfo(BSTR GroupName, VARIANT* pvarReportGroupInfo,
                                       std::int32_t* istat) = 0;
    virtual HRESULT GetReportProfileInfo(BSTR ProfileName, VARIANT* pvarReportProfileInfo,
                                         std::int32_t* istat) = 0;
    virtual HRESULT GetUserProfileInfo(BSTR UserID, VARIANT* pvarUserProfileInfo,
                                       std::int32_t* istat) = 0;
    virtual HRESULT RemoveServer(BSTR bstrServerName, std::int32_t* pstat) = 0;
    virtual HRESULT get_ServerAddress(BSTR* address) = 0;
    virtual HRESULT get_LogonServerPort(std::int32_t* port) = 0;
    virtual HRESULT get_ReportServerPort(std::int32_t* port) = 0;
    virtual HRESULT get_ServerName(BSTR* name) = 0;
    virtual HRESULT GetServerInfo(BSTR bstrServerName, VARIANT* pvarServerInfo,
                                  std::int32_t* pstat) = 0;
    virtual HRESULT GoToVersion(BSTR ReportName, std::int32_t VersionNum,
                                VARIANT* pvarReportVersion, std::int32_t* istat) = 0;
    virtual HRESULT CreateServerInfo(VARIANT* pvarServerInfo, std::int32_t* pstat) = 0;
    virtual HRESULT RecycleReport(BSTR ReportProfileName, std::int32_t VersionNum,
                                  const VARIANT& NewReportProfileName, std::int32_t* istat) = 0;
    virtual HRESULT get_Department(BSTR* department) = 0;
    virtual HRESULT GetFirstArchiveGroup(VARIANT* pvarArchiveGroup, std::int32_t* istat) = 0;
    virtual HRESULT GetNextArchiveGroup(VARIANT* pvarArchiveGroup, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstDepartment(VARIANT* pvarDepartment, std::int32_t* istat) = 0;
    virtual HRESULT GetNextDepartment(VARIANT* pvarDepartment, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevMasterIndexData(VARIANT* pvarData, std::int32_t* istat) = 0;
    virtual HRESULT GetLastMasterMatch(BSTR MasterXIDKey, BSTR SearchKey,
                                       VARIANT* pvarMasterIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevMasterMatch(VARIANT* pvarMasterIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* istat) = 0;
    virtual HRESULT GetLastGroup(VARIANT* pGroup, const VARIANT& UserIDKey,
                                 std::int32_t* istat) = 0;
    virtual HRESULT GetPrevGroup(VARIANT* pGroup, std::int32_t* istat) = 0;
    virtual HRESULT GetLastReportProfile(BSTR GroupName, VARIANT* pProfile, VARIANT* pDescription,
                                         std::int32_t* istat) = 0;
    virtual HRESULT GetPrevReportProfile(VARIANT* pProfile, VARIANT* pDescription,
                                         std::int32_t* istat) = 0;
    virtual HRESULT GetReportVersion(BSTR ReportName, std::int32_t lVersion,
                                     VARIANT* pvarReportVersion, std::int32_t* istat) = 0;
    virtual HRESULT GoToGroup(BSTR GroupKey, VARIANT* pGroup, const VARIANT& UserIDKey,
                              std::int32_t* istat) = 0;
    virtual HRESULT GoToReportProfile(BSTR GroupName, BSTR ProfileKey, VARIANT* pProfile,
                                      VARIANT* pDescription, std::int32_t* istat) = 0;
    virtual HRESULT GoToReportProfileInfo(BSTR ProfileKey, VARIANT* pvarReportProfileInfo,
                                          std::int32_t* istat) = 0;
    virtual HRESULT GetLastReportProfileInfo(VARIANT* pvarReportProfileInfo,
                                             std::int32_t* istat) = 0;
    virtual HRESULT GetPrevReportProfileInfo(VARIANT* pvarReportProfileInfo,
                                             std::int32_t* istat) = 0;
    virtual HRESULT GetFirstSecurityGroupName(VARIANT* GroupName, VARIANT* Description,
                                              std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSecurityGroupName(VARIANT* GroupName, VARIANT* Description,
                                             std::int32_t* plStat) = 0;
    virtual HRESULT GetFirstSupervisorGroupName(VARIANT* GroupName, VARIANT* Description,
                                                std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSupervisorGroupName(VARIANT* GroupName, VARIANT* Description,
                                               std::int32_t* plStat) = 0;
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
    virtual HRESULT GetFirstSecurityField(VARIANT* SecurityField, std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSecurityField(VARIANT* SecurityField, std::int32_t* plStat) = 0;
    virtual HRESULT CreateSecurityField(BSTR FieldName, VARIANT* SecurityFieldValue,
                                        std::int32_t* plStat) = 0;
    virtual HRESULT GetSecurityField(BSTR FieldName, VARIANT* SecurityFieldValue,
                                     std::int32_t* plStat) = 0;
    virtual HRESULT DeleteSecurityField(BSTR FieldName, std::int32_t* plStat) = 0;
    virtual HRESULT GetFirstSecurityFieldValue(const VARIANT& Owner, VARIANT* SecurityField,
                                               std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSecurityFieldValue(VARIANT* SecurityFieldValue,
                                              std::int32_t* plStat) = 0;
    virtual HRESULT CreateSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                             VARIANT* SecurityFieldValue, std::int32_t* plStat) = 0;
    virtual HRESULT GetSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                          VARIANT* SecurityFieldValue, std::int32_t* plStat) = 0;
    virtual HRESULT DeleteSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                             std::int32_t* plStat) = 0;
    virtual HRESULT GetFirstSupervisedUser(BSTR Supervisor, BSTR* UserID, std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSupervisedUser(BSTR* UserID, std::int32_t* plStat) = 0;
    virtual HRESULT AssignSupervisor(BSTR Supervisor, BSTR UserID, std::int32_t* plStat) = 0;
    virtual HRESULT UnassignSupervisor(BSTR Supervisor, BSTR UserID, std::int32_t* plStat) = 0;
    virtual HRESULT CreateSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                        VARIANT* SecurityIndex, std::int32_t* plStat) = 0;
    virtual HRESULT GetFirstSecurityIndexInfo(BSTR Owner, VARIANT* SecurityIndexInfo,
                                              std::int32_t* plStat) = 0;
    virtual HRESULT GetNextSecurityIndexInfo(VARIANT* SecurityIndexInfo, std::int32_t* plStat) = 0;
    virtual HRESULT DeleteSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                        std::int32_t* plStat) = 0;
    virtual HRESULT GetSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                     VARIANT* SecurityIndex, std::int32_t* plStat) = 0;
    virtual HRESULT LogonLanClient(BSTR ServerName, BSTR UserID, BSTR PassWord,
                                   const VARIANT& ChangePassword, const VARIANT& NewPassword,
                                   std::int32_t* istat) = 0;
    virtual HRESULT LogonWebClient(BSTR ServerName, BSTR UserID, BSTR PassWord,
                                   const VARIANT& ChangePassword, const VARIANT& NewPassword,
                                   std::int32_t* istat) = 0;
    virtual HRESULT GetFirstCustomMatch(BSTR Criteria, BSTR FieldDefs, BSTR OrderBy,
                                        VARIANT* pvarCustomIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT GetNextCustomMatch(VARIANT* pvarCustomIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT GetCIDInfoUser(BSTR Key, VARIANT* Id, VARIANT* Description, VARIANT* TableName,
                                   VARIANT* FieldDefs, VARIANT* OrderBy, std::int32_t* istat) = 0;
    virtual HRESULT GetCIDInfoReport(BSTR Key, VARIANT* Id, VARIANT* Description,
                                     VARIANT* TableName, VARIANT* FieldDefs, VARIANT* OrderBy,
                                     std::int32_t* istat) = 0;
    virtual HRESULT GetCIDScript(std::int32_t Id, VARIANT* Script, std::int32_t* istat) = 0;
    virtual HRESULT ChannelConnect(BSTR Server, BSTR UserID, std::int32_t* istat) = 0;
    virtual HRESULT get_ClientID(std::int32_t* clientId) = 0;
    virtual HRESULT put_ClientID(std::int32_t clientId) = 0;
    virtual HRESULT get_ShowLogon(std::int32_t* showLogon) = 0;
    virtual HRESULT GetGenDefaultCmdSecurity(VARIANT* secArray, BSTR* WhichSecurity,
                                             std::int32_t* istat) = 0;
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
    virtual HRESULT GetUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                                 BSTR* WhichSecurity, std::int32_t* istat) = 0;
    virtual HRESULT SetUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                                 VARIANT* RsecArray, std::int32_t* istat) = 0;
    virtual HRESULT DeleteUserDefaultCmdSecurity(BSTR user, std::int32_t* istat) = 0;
    virtual HRESULT DeleteProfileDefaultCmdSecurity(BSTR profile, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstReportProfileForUser(BSTR GroupName, BSTR UserID, VARIANT* pProfile,
                                                 VARIANT* pDescription, std::int32_t* istat) = 0;
    virtual HRESULT GetNextReportProfileForUser(BSTR UserID, VARIANT* pProfile,
                                                VARIANT* pDescription, std::int32_t* istat) = 0;
    virtual HRESULT DeleteUserRptProfileCmdSecurity(BSTR UserID, BSTR profile,
                                                    std::int32_t* istat) = 0;
    virtual HRESULT IsClientLocal(std::int32_t* pVal) = 0;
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
    virtual HRESULT GetFirstCustomMatch2(BSTR Criteria, BSTR FieldDefs, BSTR OrderBy,
                                         VARIANT* pvarCustomIndexRpt, std::int32_t* istat) = 0;
    virtual HRESULT GetNextCustomMatch2(VARIANT* pvarCustomIndexRpt, std::int32_t* istat) = 0;

protected:
    ~IClient() = default;
};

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
    com::method<&IClient::GetNextCustomMatch2, com::retval>(0x9b, "GetNextCustomMatch2"))

// One server registration, for the registration dialogs.
struct IServerInfo : IDispatch {
    static constexpr com::IID kIid = IID_IServerInfo;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_Address(BSTR* address) = 0;
    virtual HRESULT put_Address(BSTR address) = 0;
    virtual HRESULT get_LogonServerPort(std::int32_t* port) = 0;
    virtual HRESULT put_LogonServerPort(std::int32_t port) = 0;
    virtual HRESULT get_ReportServerPort(std::int32_t* port) = 0;
    virtual HRESULT put_ReportServerPort(std::int32_t port) = 0;
    virtual HRESULT Update(std::int32_t* pstat) = 0;
    virtual HRESULT Add(std::int32_t* pstat) = 0;

protected:
    ~IServerInfo() = default;
};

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

// One page of a report version; the note members act on the page the object shows.
struct IReportPage : IDispatch {
    static constexpr com::IID kIid = IID_IReportPage;

    virtual HRESULT get_Data(BSTR* data) = 0;
    virtual HRESULT get_Length(std::int32_t* length) = 0;
    virtual HRESULT get_Number(std::int32_t* number) = 0;
    virtual HRESULT get_Offset(std::int32_t* offset) = 0;
    virtual HRESULT GetAnnotation(VARIANT* ppvarAnnotData, std::int32_t* istat) = 0;
    virtual HRESULT SaveAnnotation(BSTR AnnotData, std::int32_t* istat) = 0;
    virtual HRESULT DeleteAnnotation(std::int32_t* istat) = 0;

protected:
    ~IReportPage() = default;
};

QV_DISPATCH_TABLE(IReportPage, com::propget<&IReportPage::get_Data>(1, "Data"),
                  com::propget<&IReportPage::get_Length>(2, "Length"),
                  com::propget<&IReportPage::get_Number>(3, "Number"),
                  com::propget<&IReportPage::get_Offset>(4, "Offset"),
                  com::method<&IReportPage::GetAnnotation, com::retval>(5, "GetAnnotation"),
                  com::method<&IReportPage::SaveAnnotation, com::retval>(6, "SaveAnnotation"),
                  com::method<&IReportPage::DeleteAnnotation, com::retval>(7, "DeleteAnnotation"))

// A page found through an index, with where each index field stands on it.
struct IIndexPage : IDispatch {
    static constexpr com::IID kIid = IID_IIndexPage;

    virtual HRESULT get_Column(std::int32_t lField, std::int32_t* column) = 0;
    virtual HRESULT get_Row(std::int32_t lField, std::int32_t* row) = 0;
    virtual HRESULT get_FirstFieldLength(std::int32_t* length) = 0;
    virtual HRESULT GetIndexValue(IDispatch** ppIndexValue) = 0;
    virtual HRESULT get_Data(BSTR* data) = 0;
    virtual HRESULT get_Length(std::int32_t* length) = 0;
    virtual HRESULT get_Number(std::int32_t* number) = 0;
    virtual HRESULT get_Offset(std::int32_t* offset) = 0;
    virtual HRESULT get_FieldLength(std::int32_t lField, std::int32_t* length) = 0;
    virtual HRESULT GetAnnotation(VARIANT* ppvarAnnotData, std::int32_t* istat) = 0;
    virtual HRESULT SaveAnnotation(BSTR AnnotData, std::int32_t* istat) = 0;
    virtual HRESULT DeleteAnnotation(std::int32_t* istat) = 0;

protected:
    ~IIndexPage() = default;
};

QV_DISPATCH_TABLE(IIndexPage, com::propget<&IIndexPage::get_Column>(1, "Column"),
                  com::propget<&IIndexPage::get_Row>(2, "Row"),
                  com::propget<&IIndexPage::get_FirstFieldLength>(3, "FirstFieldLength"),
                  com::method<&IIndexPage::GetIndexValue, com::retval>(4, "GetIndexValue"),
                  com::propget<&IIndexPage::get_Data>(5, "Data"),
                  com::propget<&IIndexPage::get_Length>(6, "Length"),
                  com::propget<&IIndexPage::get_Number>(7, "Number"),
                  com::propget<&IIndexPage::get_Offset>(8, "Offset"),
                  com::propget<&IIndexPage::get_FieldLength>(9, "FieldLength"),
                  com::method<&IIndexPage::GetAnnotation, com::retval>(10, "GetAnnotation"),
                  com::method<&IIndexPage::SaveAnnotation, com::retval>(11, "SaveAnnotation"),
                  com::method<&IIndexPage::DeleteAnnotation, com::retval>(12, "DeleteAnnotation"))

// One index value: key text and index offset.
struct IIndexVal : IDispatch {
    static constexpr com::IID kIid = IID_IIndexVal;

    virtual HRESULT get_Offset(std::int32_t* offset) = 0;
    virtual HRESULT put_Offset(std::int32_t offset) = 0;
    virtual HRESULT get_IndexValue(BSTR* value) = 0;
    virtual HRESULT put_IndexValue(BSTR value) = 0;

protected:
    ~IIndexVal() = default;
};

QV_DISPATCH_TABLE(IIndexVal, com::propget<&IIndexVal::get_Offset>(1, "Offset"),
                  com::propput<&IIndexVal::put_Offset>(1, "Offset"),
                  com::propget<&IIndexVal::get_IndexValue>(2, "IndexValue"),
                  com::propput<&IIndexVal::put_IndexValue>(2, "IndexValue"))

// A caller-built list of index values. The collections of this library number
// _NewEnum 1 and Item 3, not with the standard DISPIDs.
struct IIndexValueCollection : IDispatch {
    static constexpr com::IID kIid = IID_IIndexValueCollection;

    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_Item(std::int32_t Index, VARIANT* item) = 0;
    virtual HRESULT AddIndexValue(BSTR IndexValue, std::int32_t Offset) = 0;
    virtual HRESULT DeleteLast(std::int32_t* istat) = 0;

protected:
    ~IIndexValueCollection() = default;
};

QV_DISPATCH_TABLE(IIndexValueCollection,
                  com::propget<&IIndexValueCollection::get__NewEnum>(1, "_NewEnum"),
                  com::propget<&IIndexValueCollection::get_Count>(2, "Count"),
                  com::propget<&IIndexValueCollection::get_Item>(3, "Item"),
                  com::method<&IIndexValueCollection::AddIndexValue>(4, "AddIndexValue"),
                  com::method<&IIndexValueCollection::DeleteLast, com::retval>(5, "DeleteLast"))

// One index definition of a report profile or an open version.
struct IIndexDef : IDispatch {
    static constexpr com::IID kIid = IID_IIndexDef;

    virtual HRESULT get_FieldCount(std::int32_t* count) = 0;
    virtual HRESULT get_IndexLength(std::int32_t* length) = 0;
    virtual HRESULT get_IndexNumber(std::int32_t* number) = 0;
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_FieldLength(std::int32_t FieldNumber, std::int32_t* length) = 0;
    virtual HRESULT GetIndexField(std::int32_t FieldNumber, VARIANT* pvarIndexField,
                                  std::int32_t* istat) = 0;
    virtual HRESULT get_FirstFieldLength(std::int32_t* length) = 0;
    virtual HRESULT CreateIndexField(VARIANT* ppvarIndexField, std::int32_t* istat) = 0;
    virtual HRESULT GetTestField(std::int32_t FieldNumber, VARIANT* ppvarTestFld,
                                 std::int32_t* istat) = 0;
    virtual HRESULT CreateTestField(VARIANT* ppvarTestFld, std::int32_t* istat) = 0;
    virtual HRESULT DeleteIndexField(BSTR FieldName, std::int32_t* istat) = 0;
    virtual HRESULT DeleteTestField(BSTR FieldName, std::int32_t* istat) = 0;
    virtual HRESULT get_TestFieldCount(std::int32_t* count) = 0;
    virtual HRESULT GetFirstIndexField(VARIANT* pvarIndexField, std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexField(VARIANT* pvarIndexField, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstTestField(VARIANT* pvarTestField, std::int32_t* istat) = 0;
    virtual HRESULT GetNextTestField(VARIANT* pvarTestField, std::int32_t* istat) = 0;
    virtual HRESULT get_Type(BSTR* type) = 0;
    virtual HRESULT put_Type(BSTR type) = 0;
    virtual HRESULT get_HideFromUser(std::int32_t* hide) = 0;
    virtual HRESULT put_HideFromUser(std::int32_t hide) = 0;
    virtual HRESULT get_SecurityIndex(std::int32_t* security) = 0;
    virtual HRESULT put_SecurityIndex(std::int32_t security) = 0;

protected:
    ~IIndexDef() = default;
};

QV_DISPATCH_TABLE(
    IIndexDef, com::propget<&IIndexDef::get_FieldCount>(1, "FieldCount"),
    com::propget<&IIndexDef::get_IndexLength>(2, "IndexLength"),
    com::propget<&IIndexDef::get_IndexNumber>(3, "IndexNumber"),
    com::propget<&IIndexDef::get_Name>(4, "Name"), com::propput<&IIndexDef::put_Name>(4, "Name"),
    com::propget<&IIndexDef::get_FieldLength>(5, "FieldLength"),
    com::method<&IIndexDef::GetIndexField, com::retval>(6, "GetIndexField"),
    com::propget<&IIndexDef::get_FirstFieldLength>(7, "FirstFieldLength"),
    com::method<&IIndexDef::CreateIndexField, com::retval>(8, "CreateIndexField"),
    com::method<&IIndexDef::GetTestField, com::retval>(9, "GetTestField"),
    com::method<&IIndexDef::CreateTestField, com::retval>(10, "CreateTestField"),
    com::method<&IIndexDef::DeleteIndexField, com::retval>(11, "DeleteIndexField"),
    com::method<&IIndexDef::DeleteTestField, com::retval>(12, "DeleteTestField"),
    com::propget<&IIndexDef::get_TestFieldCount>(13, "TestFieldCount"),
    com::method<&IIndexDef::GetFirstIndexField, com::retval>(14, "GetFirstIndexField"),
    com::method<&IIndexDef::GetNextIndexField, com::retval>(15, "GetNextIndexField"),
    com::method<&IIndexDef::GetFirstTestField, com::retval>(16, "GetFirstTestField"),
    com::method<&IIndexDef::GetNextTestField, com::retval>(17, "GetNextTestField"),
    com::propget<&IIndexDef::get_Type>(18, "Type"), com::propput<&IIndexDef::put_Type>(18, "Type"),
    com::propget<&IIndexDef::get_HideFromUser>(19, "HideFromUser"),
    com::propput<&IIndexDef::put_HideFromUser>(19, "HideFromUser"),
    com::propget<&IIndexDef::get_SecurityIndex>(20, "SecurityIndex"),
    com::propput<&IIndexDef::put_SecurityIndex>(20, "SecurityIndex"))

// One index field of a definition.
struct IIndexFld : IDispatch {
    static constexpr com::IID kIid = IID_IIndexFld;

    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT put_Column(std::int32_t value) = 0;
    virtual HRESULT get_Length(std::int32_t* value) = 0;
    virtual HRESULT put_Length(std::int32_t value) = 0;
    virtual HRESULT get_Line(std::int32_t* value) = 0;
    virtual HRESULT put_Line(std::int32_t value) = 0;
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    virtual HRESULT get_Type(std::int32_t* value) = 0;
    virtual HRESULT put_Type(std::int32_t value) = 0;
    virtual HRESULT get_IsAscending(std::int32_t* value) = 0;
    virtual HRESULT put_IsAscending(std::int32_t value) = 0;
    virtual HRESULT get_OrderNum(std::int32_t* value) = 0;
    virtual HRESULT put_OrderNum(std::int32_t value) = 0;
    virtual HRESULT get_CenturyProcess(std::int32_t* value) = 0;
    virtual HRESULT put_CenturyProcess(std::int32_t value) = 0;
    virtual HRESULT get_Level(BSTR* value) = 0;
    virtual HRESULT put_Level(BSTR value) = 0;

protected:
    ~IIndexFld() = default;
};

QV_DISPATCH_TABLE(IIndexFld, com::propget<&IIndexFld::get_Column>(1, "Column"),
                  com::propput<&IIndexFld::put_Column>(1, "Column"),
                  com::propget<&IIndexFld::get_Length>(2, "Length"),
                  com::propput<&IIndexFld::put_Length>(2, "Length"),
                  com::propget<&IIndexFld::get_Line>(3, "Line"),
                  com::propput<&IIndexFld::put_Line>(3, "Line"),
                  com::propget<&IIndexFld::get_Name>(4, "Name"),
                  com::propput<&IIndexFld::put_Name>(4, "Name"),
                  com::propget<&IIndexFld::get_Type>(5, "Type"),
                  com::propput<&IIndexFld::put_Type>(5, "Type"),
                  com::propget<&IIndexFld::get_IsAscending>(6, "IsAscending"),
                  com::propput<&IIndexFld::put_IsAscending>(6, "IsAscending"),
                  com::propget<&IIndexFld::get_OrderNum>(7, "OrderNum"),
                  com::propput<&IIndexFld::put_OrderNum>(7, "OrderNum"),
                  com::propget<&IIndexFld::get_CenturyProcess>(8, "CenturyProcess"),
                  com::propput<&IIndexFld::put_CenturyProcess>(8, "CenturyProcess"),
                  com::propget<&IIndexFld::get_Level>(9, "Level"),
                  com::propput<&IIndexFld::put_Level>(9, "Level"))

// One test field of a definition.
struct ITestFld : IDispatch {
    static constexpr com::IID kIid = IID_ITestFld;

    virtual HRESULT get_TrueTest(BSTR* value) = 0;
    virtual HRESULT put_TrueTest(BSTR value) = 0;
    virtual HRESULT get_Literal(BSTR* value) = 0;
    virtual HRESULT put_Literal(BSTR value) = 0;
    virtual HRESULT get_Line(std::int32_t* value) = 0;
    virtual HRESULT put_Line(std::int32_t value) = 0;
    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT put_Column(std::int32_t value) = 0;
    virtual HRESULT get_Length(std::int32_t* value) = 0;
    virtual HRESULT put_Length(std::int32_t value) = 0;
    virtual HRESULT get_TestType(std::int32_t* value) = 0;
    virtual HRESULT put_TestType(std::int32_t value) = 0;
    virtual HRESULT get_OrderNum(std::int32_t* value) = 0;
    virtual HRESULT put_OrderNum(std::int32_t value) = 0;
    virtual HRESULT get_Frequency(BSTR* value) = 0;
    virtual HRESULT put_Frequency(BSTR value) = 0;
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;

protected:
    ~ITestFld() = default;
};

QV_DISPATCH_TABLE(ITestFld, com::propget<&ITestFld::get_TrueTest>(1, "TrueTest"),
                  com::propput<&ITestFld::put_TrueTest>(1, "TrueTest"),
                  com::propget<&ITestFld::get_Literal>(2, "Literal"),
                  com::propput<&ITestFld::put_Literal>(2, "Literal"),
                  com::propget<&ITestFld::get_Line>(3, "Line"),
                  com::propput<&ITestFld::put_Line>(3, "Line"),
                  com::propget<&ITestFld::get_Column>(4, "Column"),
                  com::propput<&ITestFld::put_Column>(4, "Column"),
                  com::propget<&ITestFld::get_Length>(5, "Length"),
                  com::propput<&ITestFld::put_Length>(5, "Length"),
                  com::propget<&ITestFld::get_TestType>(6, "TestType"),
                  com::propput<&ITestFld::put_TestType>(6, "TestType"),
                  com::propget<&ITestFld::get_OrderNum>(7, "OrderNum"),
                  com::propput<&ITestFld::put_OrderNum>(7, "OrderNum"),
                  com::propget<&ITestFld::get_Frequency>(8, "Frequency"),
                  com::propput<&ITestFld::put_Frequency>(8, "Frequency"),
                  com::propget<&ITestFld::get_Name>(9, "Name"),
                  com::propput<&ITestFld::put_Name>(9, "Name"))

// The index definitions of one report profile or open version.
struct IIndexDefCollection : IDispatch {
    static constexpr com::IID kIid = IID_IIndexDefCollection;

    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_Item(std::int32_t Index, VARIANT* item) = 0;

protected:
    ~IIndexDefCollection() = default;
};

QV_DISPATCH_TABLE(IIndexDefCollection,
                  com::propget<&IIndexDefCollection::get__NewEnum>(1, "_NewEnum"),
                  com::propget<&IIndexDefCollection::get_Count>(2, "Count"),
                  com::propget<&IIndexDefCollection::get_Item>(3, "Item"))

// The server-wide logon policy.
struct ILogonDefaults : IDispatch {
    static constexpr com::IID kIid = IID_ILogonDefaults;

    virtual HRESULT get_PasswordMinLength(std::int32_t* value) = 0;
    virtual HRESULT put_PasswordMinLength(std::int32_t value) = 0;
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
    virtual HRESULT Save(std::int32_t* istat) = 0;

protected:
    ~ILogonDefaults() = default;
};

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

// One search criterion, as a caller builds it.
struct ISearchFldCriteria : IDispatch {
    static constexpr com::IID kIid = IID_ISearchFldCriteria;

    virtual HRESULT get_CompareOperator(std::int32_t* value) = 0;
    virtual HRESULT put_CompareOperator(std::int32_t value) = 0;
    virtual HRESULT get_LogicalOperator(std::int32_t* value) = 0;
    virtual HRESULT put_LogicalOperator(std::int32_t value) = 0;
    virtual HRESULT get_IndexValue(BSTR* value) = 0;
    virtual HRESULT put_IndexValue(BSTR value) = 0;
    virtual HRESULT get_FieldNumber(std::int32_t* value) = 0;
    virtual HRESULT put_FieldNumber(std::int32_t value) = 0;

protected:
    ~ISearchFldCriteria() = default;
};

QV_DISPATCH_TABLE(ISearchFldCriteria,
                  com::propget<&ISearchFldCriteria::get_CompareOperator>(1, "CompareOperator"),
                  com::propput<&ISearchFldCriteria::put_CompareOperator>(1, "CompareOperator"),
                  com::propget<&ISearchFldCriteria::get_LogicalOperator>(2, "LogicalOperator"),
                  com::propput<&ISearchFldCriteria::put_LogicalOperator>(2, "LogicalOperator"),
                  com::propget<&ISearchFldCriteria::get_IndexValue>(3, "IndexValue"),
                  com::propput<&ISearchFldCriteria::put_IndexValue>(3, "IndexValue"),
                  com::propget<&ISearchFldCriteria::get_FieldNumber>(4, "FieldNumber"),
                  com::propput<&ISearchFldCriteria::put_FieldNumber>(4, "FieldNumber"))

// The criteria a caller hands to the index searches.
struct ISearchCriteriaCollection : IDispatch {
    static constexpr com::IID kIid = IID_ISearchCriteriaCollection;

    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_Item(std::int32_t Index, VARIANT* item) = 0;
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT AddCriteria(std::int32_t FieldNumber, std::int32_t CompareOperator,
                                std::int32_t LogicalOperator, BSTR IndexValue) = 0;

protected:
    ~ISearchCriteriaCollection() = default;
};

QV_DISPATCH_TABLE(ISearchCriteriaCollection,
                  com::propget<&ISearchCriteriaCollection::get_Count>(1, "Count"),
                  com::propget<&ISearchCriteriaCollection::get_Item>(2, "Item"),
                  com::propget<&ISearchCriteriaCollection::get__NewEnum>(3, "_NewEnum"),
                  com::method<&ISearchCriteriaCollection::AddCriteria>(4, "AddCriteria"))

// One report profile with the report groups it is assigned to.
struct IReportProfileInfo : IDispatch {
    static constexpr com::IID kIid = IID_IReportProfileInfo;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT GetFirstGroupName(VARIANT* pvarGroupName, std::int32_t* istat) = 0;
    virtual HRESULT GetNextGroupName(VARIANT* pvarGroupName, std::int32_t* istat) = 0;
    virtual HRESULT AssignReportGroup(BSTR GroupName, std::int32_t* istat) = 0;
    virtual HRESULT UnassignReportGroup(BSTR GroupName, std::int32_t* istat) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;

protected:
    ~IReportProfileInfo() = default;
};

QV_DISPATCH_TABLE(
    IReportProfileInfo, com::propget<&IReportProfileInfo::get_Name>(1, "Name"),
    com::propget<&IReportProfileInfo::get_Description>(2, "Description"),
    com::method<&IReportProfileInfo::GetFirstGroupName, com::retval>(3, "GetFirstGroupName"),
    com::method<&IReportProfileInfo::GetNextGroupName, com::retval>(4, "GetNextGroupName"),
    com::method<&IReportProfileInfo::AssignReportGroup, com::retval>(5, "AssignReportGroup"),
    com::method<&IReportProfileInfo::UnassignReportGroup, com::retval>(6, "UnassignReportGroup"),
    com::method<&IReportProfileInfo::Update, com::retval>(7, "Update"))

// One report profile (report definition): changes stay local until Add or Update.
struct IReportProfile : IDispatch {
    static constexpr com::IID kIid = IID_IReportProfile;

    virtual HRESULT get_PcRptName(BSTR* value) = 0;
    virtual HRESULT put_PcRptName(BSTR value) = 0;
    virtual HRESULT get_Description(BSTR* value) = 0;
    virtual HRESULT put_Description(BSTR value) = 0;
    virtual HRESULT get_ArchGroup(BSTR* value) = 0;
    virtual HRESULT put_ArchGroup(BSTR value) = 0;
    virtual HRESULT get_DateRow(std::int32_t* value) = 0;
    virtual HRESULT put_DateRow(std::int32_t value) = 0;
    virtual HRESULT get_DateColumn(std::int32_t* value) = 0;
    virtual HRESULT put_DateColumn(std::int32_t value) = 0;
    virtual HRESULT get_DateLength(std::int32_t* value) = 0;
    virtual HRESULT put_DateLength(std::int32_t value) = 0;
    virtual HRESULT get_TimeRow(std::int32_t* value) = 0;
    virtual HRESULT put_TimeRow(std::int32_t value) = 0;
    virtual HRESULT get_TimeColumn(std::int32_t* value) = 0;
    virtual HRESULT put_TimeColumn(std::int32_t value) = 0;
    virtual HRESULT get_TimeLength(std::int32_t* value) = 0;
    virtual HRESULT put_TimeLength(std::int32_t value) = 0;
    virtual HRESULT get_MaxVerToKeep(std::int32_t* value) = 0;
    virtual HRESULT put_MaxVerToKeep(std::int32_t value) = 0;
    virtual HRESULT get_DataValue(BSTR* value) = 0;
    virtual HRESULT put_DataValue(BSTR value) = 0;
    virtual HRESULT get_FormOverlay(BSTR* value) = 0;
    virtual HRESULT put_FormOverlay(BSTR value) = 0;
    virtual HRESULT get_HeaderRows(std::int32_t* value) = 0;
    virtual HRESULT put_HeaderRows(std::int32_t value) = 0;
    virtual HRESULT get_FooterRows(std::int32_t* value) = 0;
    virtual HRESULT put_FooterRows(std::int32_t value) = 0;
    virtual HRESULT get_MinVers(std::int32_t* value) = 0;
    virtual HRESULT put_MinVers(std::int32_t value) = 0;
    virtual HRESULT get_MaxVers(std::int32_t* value) = 0;
    virtual HRESULT put_MaxVers(std::int32_t value) = 0;
    virtual HRESULT get_CacheCount(std::int32_t* value) = 0;
    virtual HRESULT put_CacheCount(std::int32_t value) = 0;
    virtual HRESULT get_RepSepOnly(BSTR* value) = 0;
    virtual HRESULT put_RepSepOnly(BSTR value) = 0;
    virtual HRESULT get_MaxRptToKeep(std::int32_t* value) = 0;
    virtual HRESULT put_MaxRptToKeep(std::int32_t value) = 0;
    virtual HRESULT get_CurrentExt(BSTR* value) = 0;
    virtual HRESULT put_CurrentExt(BSTR value) = 0;
    virtual HRESULT get_AutoPurgeOption(BSTR* value) = 0;
    virtual HRESULT put_AutoPurgeOption(BSTR value) = 0;
    virtual HRESULT get_AutoPurge(BSTR* value) = 0;
    virtual HRESULT put_AutoPurge(BSTR value) = 0;
    virtual HRESULT get_AutoPurgeValue(std::int32_t* value) = 0;
    virtual HRESULT put_AutoPurgeValue(std::int32_t value) = 0;
    virtual HRESULT get_ResourceID(BSTR* value) = 0;
    virtual HRESULT put_ResourceID(BSTR value) = 0;
    virtual HRESULT get_ReportType(BSTR* value) = 0;
    virtual HRESULT put_ReportType(BSTR value) = 0;
    virtual HRESULT get_MaxToKeep(std::int32_t* value) = 0;
    virtual HRESULT put_MaxToKeep(std::int32_t value) = 0;
    virtual HRESULT get_CacheType(std::int32_t* value) = 0;
    virtual HRESULT put_CacheType(std::int32_t value) = 0;
    virtual HRESULT get_IndexDefCnt(std::int32_t* value) = 0;
    virtual HRESULT put_IndexDefCnt(std::int32_t value) = 0;
    virtual HRESULT GetIndexDefinition(std::int32_t iIndexNum, VARIANT* ppvarInxDef,
                                       std::int32_t* istat) = 0;
    virtual HRESULT CreateIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat) = 0;
    virtual HRESULT GetReportIdentifier(std::int32_t SeqNum, VARIANT* ppvarRptIdent,
                                        std::int32_t* istat) = 0;
    virtual HRESULT CreateReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat) = 0;
    virtual HRESULT get_RptIDCnt(std::int32_t* value) = 0;
    virtual HRESULT DeleteIndex(BSTR IndexName, std::int32_t* istat) = 0;
    virtual HRESULT DeleteReportIdentifier(BSTR RptIDName, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat) = 0;
    virtual HRESULT GetNextReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat) = 0;
    virtual HRESULT GetReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat) = 0;
    virtual HRESULT CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* pstat) = 0;
    virtual HRESULT SetReportIDCriteria(const VARIANT& pvarCriteriaCollection,
                                        std::int32_t* pstat) = 0;
    virtual HRESULT GetReportIDCriteria(VARIANT* pvarCriteriaCollection, std::int32_t* pstat) = 0;
    virtual HRESULT Add(std::int32_t* istat) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;
    virtual HRESULT get_FontName(BSTR* value) = 0;
    virtual HRESULT put_FontName(BSTR value) = 0;
    virtual HRESULT get_FontSize(std::int32_t* value) = 0;
    virtual HRESULT put_FontSize(std::int32_t value) = 0;
    virtual HRESULT get_FontBold(std::int32_t* value) = 0;
    virtual HRESULT put_FontBold(std::int32_t value) = 0;
    virtual HRESULT get_OverlayX(std::int32_t* value) = 0;
    virtual HRESULT put_OverlayX(std::int32_t value) = 0;
    virtual HRESULT get_OverlayY(std::int32_t* value) = 0;
    virtual HRESULT put_OverlayY(std::int32_t value) = 0;
    virtual HRESULT get_OverlayWidth(std::int32_t* value) = 0;
    virtual HRESULT put_OverlayWidth(std::int32_t value) = 0;
    virtual HRESULT get_OverlayHeight(std::int32_t* value) = 0;
    virtual HRESULT put_OverlayHeight(std::int32_t value) = 0;

protected:
    ~IReportProfile() = default;
};

QV_DISPATCH_TABLE(
    IReportProfile, com::propget<&IReportProfile::get_PcRptName>(1, "PcRptName"),
    com::propput<&IReportProfile::put_PcRptName>(1, "PcRptName"),
    com::propget<&IReportProfile::get_Description>(2, "Description"),
    com::propput<&IReportProfile::put_Description>(2, "Description"),
    com::propget<&IReportProfile::get_ArchGroup>(3, "ArchGroup"),
    com::propput<&IReportProfile::put_ArchGroup>(3, "ArchGroup"),
    com::propget<&IReportProfile::get_DateRow>(4, "DateRow"),
    com::propput<&IReportProfile::put_DateRow>(4, "DateRow"),
    com::propget<&IReportProfile::get_DateColumn>(5, "DateColumn"),
    com::propput<&IReportProfile::put_DateColumn>(5, "DateColumn"),
    com::propget<&IReportProfile::get_DateLength>(6, "DateLength"),
    com::propput<&IReportProfile::put_DateLength>(6, "DateLength"),
    com::propget<&IReportProfile::get_TimeRow>(7, "TimeRow"),
    com::propput<&IReportProfile::put_TimeRow>(7, "TimeRow"),
    com::propget<&IReportProfile::get_TimeColumn>(8, "TimeColumn"),
    com::propput<&IReportProfile::put_TimeColumn>(8, "TimeColumn"),
    com::propget<&IReportProfile::get_TimeLength>(9, "TimeLength"),
    com::propput<&IReportProfile::put_TimeLength>(9, "TimeLength"),
    com::propget<&IReportProfile::get_MaxVerToKeep>(10, "MaxVerToKeep"),
    com::propput<&IReportProfile::put_MaxVerToKeep>(10, "MaxVerToKeep"),
    com::propget<&IReportProfile::get_DataValue>(11, "DataValue"),
    com::propput<&IReportProfile::put_DataValue>(11, "DataValue"),
    com::propget<&IReportProfile::get_FormOverlay>(12, "FormOverlay"),
    com::propput<&IReportProfile::put_FormOverlay>(12, "FormOverlay"),
    com::propget<&IReportProfile::get_HeaderRows>(13, "HeaderRows"),
    com::propput<&IReportProfile::put_HeaderRows>(13, "HeaderRows"),
    com::propget<&IReportProfile::get_FooterRows>(14, "FooterRows"),
    com::propput<&IReportProfile::put_FooterRows>(14, "FooterRows"),
    com::propget<&IReportProfile::get_MinVers>(15, "MinVers"),
    com::propput<&IReportProfile::put_MinVers>(15, "MinVers"),
    com::propget<&IReportProfile::get_MaxVers>(16, "MaxVers"),
    com::propput<&IReportProfile::put_MaxVers>(16, "MaxVers"),
    com::propget<&IReportProfile::get_CacheCount>(17, "CacheCount"),
    com::propput<&IReportProfile::put_CacheCount>(17, "CacheCount"),
    com::propget<&IReportProfile::get_RepSepOnly>(18, "RepSepOnly"),
    com::propput<&IReportProfile::put_RepSepOnly>(18, "RepSepOnly"),
    com::propget<&IReportProfile::get_MaxRptToKeep>(19, "MaxRptToKeep"),
    com::propput<&IReportProfile::put_MaxRptToKeep>(19, "MaxRptToKeep"),
    com::propget<&IReportProfile::get_CurrentExt>(20, "CurrentExt"),
    com::propput<&IReportProfile::put_CurrentExt>(20, "CurrentExt"),
    com::propget<&IReportProfile::get_AutoPurgeOption>(21, "AutoPurgeOption"),
    com::propput<&IReportProfile::put_AutoPurgeOption>(21, "AutoPurgeOption"),
    com::propget<&IReportProfile::get_AutoPurge>(22, "AutoPurge"),
    com::propput<&IReportProfile::put_AutoPurge>(22, "AutoPurge"),
    com::propget<&IReportProfile::get_AutoPurgeValue>(23, "AutoPurgeValue"),
    com::propput<&IReportProfile::put_AutoPurgeValue>(23, "AutoPurgeValue"),
    com::propget<&IReportProfile::get_ResourceID>(24, "ResourceID"),
    com::propput<&IReportProfile::put_ResourceID>(24, "ResourceID"),
    com::propget<&IReportProfile::get_ReportType>(25, "ReportType"),
    com::propput<&IReportProfile::put_ReportType>(25, "ReportType"),
    com::propget<&IReportProfile::get_MaxToKeep>(26, "MaxToKeep"),
    com::propput<&IReportProfile::put_MaxToKeep>(26, "MaxToKeep"),
    com::propget<&IReportProfile::get_CacheType>(27, "CacheType"),
    com::propput<&IReportProfile::put_CacheType>(27, "CacheType"),
    com::propget<&IReportProfile::get_IndexDefCnt>(29, "IndexDefCnt"),
    com::propput<&IReportProfile::put_IndexDefCnt>(29, "IndexDefCnt"),
    com::method<&IReportProfile::GetIndexDefinition, com::retval>(30, "GetIndexDefinition"),
    com::method<&IReportProfile::CreateIndexDefinition, com::retval>(31, "CreateIndexDefinition"),
    com::method<&IReportProfile::GetReportIdentifier, com::retval>(32, "GetReportIdentifier"),
    com::method<&IReportProfile::CreateReportIdentifier, com::retval>(33, "CreateReportIdentifier"),
    com::propget<&IReportProfile::get_RptIDCnt>(34, "RptIDCnt"),
    com::method<&IReportProfile::DeleteIndex, com::retval>(35, "DeleteIndex"),
    com::method<&IReportProfile::DeleteReportIdentifier, com::retval>(36, "DeleteReportIdentifier"),
    com::method<&IReportProfile::GetFirstIndexDefinition, com::retval>(43,
                                                                       "GetFirstIndexDefinition"),
    com::method<&IReportProfile::GetNextIndexDefinition, com::retval>(44, "GetNextIndexDefinition"),
    com::method<&IReportProfile::GetFirstReportIdentifier, com::retval>(45,
                                                                        "GetFirstReportIdentifier"),
    com::method<&IReportProfile::GetNextReportIdentifier, com::retval>(46,
                                                                       "GetNextReportIdentifier"),
    com::method<&IReportProfile::GetReportProfileInfo, com::retval>(47, "GetReportProfileInfo"),
    com::method<&IReportProfile::CreateSearchCriteria, com::retval>(48, "CreateSearchCriteria"),
    com::method<&IReportProfile::SetReportIDCriteria, com::retval>(49, "SetReportIDCriteria"),
    com::method<&IReportProfile::GetReportIDCriteria, com::retval>(50, "GetReportIDCriteria"),
    com::method<&IReportProfile::Add, com::retval>(51, "Add"),
    com::method<&IReportProfile::Update, com::retval>(52, "Update"),
    com::propget<&IReportProfile::get_FontName>(53, "FontName"),
    com::propput<&IReportProfile::put_FontName>(53, "FontName"),
    com::propget<&IReportProfile::get_FontSize>(54, "FontSize"),
    com::propput<&IReportProfile::put_FontSize>(54, "FontSize"),
    com::propget<&IReportProfile::get_FontBold>(55, "FontBold"),
    com::propput<&IReportProfile::put_FontBold>(55, "FontBold"),
    com::propget<&IReportProfile::get_OverlayX>(56, "OverlayX"),
    com::propput<&IReportProfile::put_OverlayX>(56, "OverlayX"),
    com::propget<&IReportProfile::get_OverlayY>(57, "OverlayY"),
    com::propput<&IReportProfile::put_OverlayY>(57, "OverlayY"),
    com::propget<&IReportProfile::get_OverlayWidth>(58, "OverlayWidth"),
    com::propput<&IReportProfile::put_OverlayWidth>(58, "OverlayWidth"),
    com::propget<&IReportProfile::get_OverlayHeight>(59, "OverlayHeight"),
    com::propput<&IReportProfile::put_OverlayHeight>(59, "OverlayHeight"))

// The image mapping of one report profile; changes stay in the object.
struct IImageMapping : IDispatch {
    static constexpr com::IID kIid = IID_IImageMapping;

    virtual HRESULT get_QV_Report(BSTR* value) = 0;
    virtual HRESULT put_QV_Report(BSTR value) = 0;
    virtual HRESULT get_JU_App(BSTR* value) = 0;
    virtual HRESULT put_JU_App(BSTR value) = 0;
    virtual HRESULT get_QV_IndxNum(std::int32_t* value) = 0;
    virtual HRESULT put_QV_IndxNum(std::int32_t value) = 0;
    virtual HRESULT get_QV_IndxFld(BSTR* value) = 0;
    virtual HRESULT put_QV_IndxFld(BSTR value) = 0;
    virtual HRESULT get_Map1Type(BSTR* value) = 0;
    virtual HRESULT put_Map1Type(BSTR value) = 0;
    virtual HRESULT get_JU_Sub(std::int32_t* value) = 0;
    virtual HRESULT put_JU_Sub(std::int32_t value) = 0;
    virtual HRESULT get_QV_Map1(BSTR* value) = 0;
    virtual HRESULT put_QV_Map1(BSTR value) = 0;
    virtual HRESULT get_QV_Type1(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Type1(std::int32_t value) = 0;
    virtual HRESULT get_QV_Len1(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Len1(std::int32_t value) = 0;
    virtual HRESULT get_Map2Type(BSTR* value) = 0;
    virtual HRESULT put_Map2Type(BSTR value) = 0;
    virtual HRESULT get_QV_Map2(BSTR* value) = 0;
    virtual HRESULT put_QV_Map2(BSTR value) = 0;
    virtual HRESULT get_QV_Type2(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Type2(std::int32_t value) = 0;
    virtual HRESULT get_QV_Len2(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Len2(std::int32_t value) = 0;
    virtual HRESULT get_Map3Type(BSTR* value) = 0;
    virtual HRESULT put_Map3Type(BSTR value) = 0;
    virtual HRESULT get_QV_Map3(BSTR* value) = 0;
    virtual HRESULT put_QV_Map3(BSTR value) = 0;
    virtual HRESULT get_QV_Len3(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Len3(std::int32_t value) = 0;
    virtual HRESULT get_Map4Type(BSTR* value) = 0;
    virtual HRESULT put_Map4Type(BSTR value) = 0;
    virtual HRESULT get_QV_Type3(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Type3(std::int32_t value) = 0;
    virtual HRESULT get_QV_Map4(BSTR* value) = 0;
    virtual HRESULT put_QV_Map4(BSTR value) = 0;
    virtual HRESULT get_QV_Type4(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Type4(std::int32_t value) = 0;
    virtual HRESULT get_QV_Len4(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Len4(std::int32_t value) = 0;
    virtual HRESULT get_NumVer(std::int32_t* value) = 0;
    virtual HRESULT put_NumVer(std::int32_t value) = 0;
    virtual HRESULT get_LastVer(std::int32_t* value) = 0;
    virtual HRESULT put_LastVer(std::int32_t value) = 0;
    virtual HRESULT get_ProcessVer(std::int32_t* value) = 0;
    virtual HRESULT put_ProcessVer(std::int32_t value) = 0;

protected:
    ~IImageMapping() = default;
};

QV_DISPATCH_TABLE(IImageMapping, com::propget<&IImageMapping::get_QV_Report>(1, "QV_Report"),
                  com::propput<&IImageMapping::put_QV_Report>(1, "QV_Report"),
                  com::propget<&IImageMapping::get_JU_App>(2, "JU_App"),
                  com::propput<&IImageMapping::put_JU_App>(2, "JU_App"),
                  com::propget<&IImageMapping::get_QV_IndxNum>(3, "QV_IndxNum"),
                  com::propput<&IImageMapping::put_QV_IndxNum>(3, "QV_IndxNum"),
                  com::propget<&IImageMapping::get_QV_IndxFld>(4, "QV_IndxFld"),
                  com::propput<&IImageMapping::put_QV_IndxFld>(4, "QV_IndxFld"),
                  com::propget<&IImageMapping::get_Map1Type>(5, "Map1Type"),
                  com::propput<&IImageMapping::put_Map1Type>(5, "Map1Type"),
                  com::propget<&IImageMapping::get_JU_Sub>(6, "JU_Sub"),
                  com::propput<&IImageMapping::put_JU_Sub>(6, "JU_Sub"),
                  com::propget<&IImageMapping::get_QV_Map1>(7, "QV_Map1"),
                  com::propput<&IImageMapping::put_QV_Map1>(7, "QV_Map1"),
                  com::propget<&IImageMapping::get_QV_Type1>(8, "QV_Type1"),
                  com::propput<&IImageMapping::put_QV_Type1>(8, "QV_Type1"),
                  com::propget<&IImageMapping::get_QV_Len1>(9, "QV_Len1"),
                  com::propput<&IImageMapping::put_QV_Len1>(9, "QV_Len1"),
                  com::propget<&IImageMapping::get_Map2Type>(10, "Map2Type"),
                  com::propput<&IImageMapping::put_Map2Type>(10, "Map2Type"),
                  com::propget<&IImageMapping::get_QV_Map2>(11, "QV_Map2"),
                  com::propput<&IImageMapping::put_QV_Map2>(11, "QV_Map2"),
                  com::propget<&IImageMapping::get_QV_Type2>(12, "QV_Type2"),
                  com::propput<&IImageMapping::put_QV_Type2>(12, "QV_Type2"),
                  com::propget<&IImageMapping::get_QV_Len2>(13, "QV_Len2"),
                  com::propput<&IImageMapping::put_QV_Len2>(13, "QV_Len2"),
                  com::propget<&IImageMapping::get_Map3Type>(14, "Map3Type"),
                  com::propput<&IImageMapping::put_Map3Type>(14, "Map3Type"),
                  com::propget<&IImageMapping::get_QV_Map3>(15, "QV_Map3"),
                  com::propput<&IImageMapping::put_QV_Map3>(15, "QV_Map3"),
                  com::propget<&IImageMapping::get_QV_Len3>(16, "QV_Len3"),
                  com::propput<&IImageMapping::put_QV_Len3>(16, "QV_Len3"),
                  com::propget<&IImageMapping::get_Map4Type>(17, "Map4Type"),
                  com::propput<&IImageMapping::put_Map4Type>(17, "Map4Type"),
                  com::propget<&IImageMapping::get_QV_Type3>(18, "QV_Type3"),
                  com::propput<&IImageMapping::put_QV_Type3>(18, "QV_Type3"),
                  com::propget<&IImageMapping::get_QV_Map4>(19, "QV_Map4"),
                  com::propput<&IImageMapping::put_QV_Map4>(19, "QV_Map4"),
                  com::propget<&IImageMapping::get_QV_Type4>(20, "QV_Type4"),
                  com::propput<&IImageMapping::put_QV_Type4>(20, "QV_Type4"),
                  com::propget<&IImageMapping::get_QV_Len4>(21, "QV_Len4"),
                  com::propput<&IImageMapping::put_QV_Len4>(21, "QV_Len4"),
                  com::propget<&IImageMapping::get_NumVer>(22, "NumVer"),
                  com::propput<&IImageMapping::put_NumVer>(22, "NumVer"),
                  com::propget<&IImageMapping::get_LastVer>(23, "LastVer"),
                  com::propput<&IImageMapping::put_LastVer>(23, "LastVer"),
                  com::propget<&IImageMapping::get_ProcessVer>(24, "ProcessVer"),
                  com::propput<&IImageMapping::put_ProcessVer>(24, "ProcessVer"))

// One import profile: how the server imports a file as reports of a profile.
struct IImportProfile : IDispatch {
    static constexpr com::IID kIid = IID_IImportProfile;

    virtual HRESULT get_ProfName(BSTR* value) = 0;
    virtual HRESULT put_ProfName(BSTR value) = 0;
    virtual HRESULT get_FileName(BSTR* value) = 0;
    virtual HRESULT put_FileName(BSTR value) = 0;
    virtual HRESULT get_PcRptName(BSTR* value) = 0;
    virtual HRESULT put_PcRptName(BSTR value) = 0;
    virtual HRESULT get_SourceData(BSTR* value) = 0;
    virtual HRESULT put_SourceData(BSTR value) = 0;
    virtual HRESULT get_CrrtCntl(BSTR* value) = 0;
    virtual HRESULT put_CrrtCntl(BSTR value) = 0;
    virtual HRESULT get_LRecl(std::int32_t* value) = 0;
    virtual HRESULT put_LRecl(std::int32_t value) = 0;
    virtual HRESULT get_FileDate(std::int32_t* value) = 0;
    virtual HRESULT put_FileDate(std::int32_t value) = 0;
    virtual HRESULT get_FileTime(std::int32_t* value) = 0;
    virtual HRESULT put_FileTime(std::int32_t value) = 0;
    virtual HRESULT get_FileSize(std::int32_t* value) = 0;
    virtual HRESULT put_FileSize(std::int32_t value) = 0;
    virtual HRESULT get_AutoImp(BSTR* value) = 0;
    virtual HRESULT put_AutoImp(BSTR value) = 0;
    virtual HRESULT get_BlockLength(std::int32_t* value) = 0;
    virtual HRESULT put_BlockLength(std::int32_t value) = 0;
    virtual HRESULT InsertDB(std::int32_t* istat) = 0;

protected:
    ~IImportProfile() = default;
};

QV_DISPATCH_TABLE(IImportProfile, com::propget<&IImportProfile::get_ProfName>(1, "ProfName"),
                  com::propput<&IImportProfile::put_ProfName>(1, "ProfName"),
                  com::propget<&IImportProfile::get_FileName>(2, "FileName"),
                  com::propput<&IImportProfile::put_FileName>(2, "FileName"),
                  com::propget<&IImportProfile::get_PcRptName>(3, "PcRptName"),
                  com::propput<&IImportProfile::put_PcRptName>(3, "PcRptName"),
                  com::propget<&IImportProfile::get_SourceData>(4, "SourceData"),
                  com::propput<&IImportProfile::put_SourceData>(4, "SourceData"),
                  com::propget<&IImportProfile::get_CrrtCntl>(5, "CrrtCntl"),
                  com::propput<&IImportProfile::put_CrrtCntl>(5, "CrrtCntl"),
                  com::propget<&IImportProfile::get_LRecl>(6, "LRecl"),
                  com::propput<&IImportProfile::put_LRecl>(6, "LRecl"),
                  com::propget<&IImportProfile::get_FileDate>(7, "FileDate"),
                  com::propput<&IImportProfile::put_FileDate>(7, "FileDate"),
                  com::propget<&IImportProfile::get_FileTime>(8, "FileTime"),
                  com::propput<&IImportProfile::put_FileTime>(8, "FileTime"),
                  com::propget<&IImportProfile::get_FileSize>(9, "FileSize"),
                  com::propput<&IImportProfile::put_FileSize>(9, "FileSize"),
                  com::propget<&IImportProfile::get_AutoImp>(10, "AutoImp"),
                  com::propput<&IImportProfile::put_AutoImp>(10, "AutoImp"),
                  com::propget<&IImportProfile::get_BlockLength>(11, "BlockLength"),
                  com::propput<&IImportProfile::put_BlockLength>(11, "BlockLength"),
                  com::method<&IImportProfile::InsertDB, com::retval>(12, "InsertDB"))

// One key field of a master index.
struct IMasterIndexFld : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexFld;

    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    virtual HRESULT get_Type(std::int32_t* value) = 0;
    virtual HRESULT put_Type(std::int32_t value) = 0;
    virtual HRESULT get_Length(std::int32_t* value) = 0;
    virtual HRESULT put_Length(std::int32_t value) = 0;
    virtual HRESULT get_OrderNumber(std::int32_t* value) = 0;
    virtual HRESULT put_OrderNumber(std::int32_t value) = 0;
    virtual HRESULT get_DisplayText(BSTR* value) = 0;
    virtual HRESULT put_DisplayText(BSTR value) = 0;

protected:
    ~IMasterIndexFld() = default;
};

QV_DISPATCH_TABLE(IMasterIndexFld, com::propget<&IMasterIndexFld::get_Name>(1, "Name"),
                  com::propput<&IMasterIndexFld::put_Name>(1, "Name"),
                  com::propget<&IMasterIndexFld::get_Type>(2, "Type"),
                  com::propput<&IMasterIndexFld::put_Type>(2, "Type"),
                  com::propget<&IMasterIndexFld::get_Length>(3, "Length"),
                  com::propput<&IMasterIndexFld::put_Length>(3, "Length"),
                  com::propget<&IMasterIndexFld::get_OrderNumber>(4, "OrderNumber"),
                  com::propput<&IMasterIndexFld::put_OrderNumber>(4, "OrderNumber"),
                  com::propget<&IMasterIndexFld::get_DisplayText>(5, "DisplayText"),
                  com::propput<&IMasterIndexFld::put_DisplayText>(5, "DisplayText"))

// One report profile index that feeds a master index.
struct IMasterIndexAssignedProfIndex : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexAssignedProfIndex;

    virtual HRESULT get_VersionsToKeep(std::int32_t* value) = 0;
    virtual HRESULT put_VersionsToKeep(std::int32_t value) = 0;
    virtual HRESULT get_ProfileName(BSTR* value) = 0;
    virtual HRESULT put_ProfileName(BSTR value) = 0;
    virtual HRESULT get_IndexNumber(std::int32_t* value) = 0;
    virtual HRESULT put_IndexNumber(std::int32_t value) = 0;

protected:
    ~IMasterIndexAssignedProfIndex() = default;
};

QV_DISPATCH_TABLE(
    IMasterIndexAssignedProfIndex,
    com::propget<&IMasterIndexAssignedProfIndex::get_VersionsToKeep>(1, "VersionsToKeep"),
    com::propput<&IMasterIndexAssignedProfIndex::put_VersionsToKeep>(1, "VersionsToKeep"),
    com::propget<&IMasterIndexAssignedProfIndex::get_ProfileName>(2, "ProfileName"),
    com::propput<&IMasterIndexAssignedProfIndex::put_ProfileName>(2, "ProfileName"),
    com::propget<&IMasterIndexAssignedProfIndex::get_IndexNumber>(3, "IndexNumber"),
    com::propput<&IMasterIndexAssignedProfIndex::put_IndexNumber>(3, "IndexNumber"))

// One match of a master index search: a report version and where the hit is.
struct IMasterIndexReport : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexReport;

    virtual HRESULT get_DateOfCatalog(BSTR* value) = 0;
    virtual HRESULT get_TimeOfCatalog(BSTR* value) = 0;
    virtual HRESULT get_ReportDate(BSTR* value) = 0;
    virtual HRESULT get_ReportTime(BSTR* value) = 0;
    virtual HRESULT get_profile(BSTR* value) = 0;
    virtual HRESULT get_Version(std::int32_t* value) = 0;
    virtual HRESULT get_FileSize(std::int32_t* value) = 0;
    virtual HRESULT get_MasterXID(BSTR* value) = 0;
    virtual HRESULT get_IndexNumber(std::int32_t* value) = 0;
    virtual HRESULT get_PageNo(std::int32_t* value) = 0;
    virtual HRESULT get_QueryResults(BSTR* value) = 0;

protected:
    ~IMasterIndexReport() = default;
};

QV_DISPATCH_TABLE(IMasterIndexReport,
                  com::propget<&IMasterIndexReport::get_DateOfCatalog>(1, "DateOfCatalog"),
                  com::propget<&IMasterIndexReport::get_TimeOfCatalog>(2, "TimeOfCatalog"),
                  com::propget<&IMasterIndexReport::get_ReportDate>(3, "ReportDate"),
                  com::propget<&IMasterIndexReport::get_ReportTime>(4, "ReportTime"),
                  com::propget<&IMasterIndexReport::get_profile>(5, "profile"),
                  com::propget<&IMasterIndexReport::get_Version>(6, "Version"),
                  com::propget<&IMasterIndexReport::get_FileSize>(7, "FileSize"),
                  com::propget<&IMasterIndexReport::get_MasterXID>(8, "MasterXID"),
                  com::propget<&IMasterIndexReport::get_IndexNumber>(9, "IndexNumber"),
                  com::propget<&IMasterIndexReport::get_PageNo>(10, "PageNo"),
                  com::propget<&IMasterIndexReport::get_QueryResults>(11, "QueryResults"))

// One master index definition with its key fields and assigned profile indexes.
struct IMasterIndexDef : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexDef;

    virtual HRESULT get_FieldCount(std::int32_t* value) = 0;
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    virtual HRESULT GetIndexField(std::int32_t FieldNumber, VARIANT* pMasterIndexField,
                                  std::int32_t* istat) = 0;
    virtual HRESULT InsertDB(std::int32_t* istat) = 0;
    virtual HRESULT CreateIndexField(VARIANT* pvarInxField, std::int32_t* istat) = 0;
    virtual HRESULT GetAssignedProfileIndex(BSTR ProfileName, std::int32_t IndexNbr,
                                            VARIANT* pvarAssignedProfInx, std::int32_t* istat) = 0;
    virtual HRESULT NewAssignedProfileIndex(VARIANT* pvarAssignedProfInx, std::int32_t* istat) = 0;
    virtual HRESULT RemoveAssignedProfileIndex(BSTR ProfileName, std::int32_t IndexNbr,
                                               std::int32_t* istat) = 0;
    virtual HRESULT GetFirstAssignedProfileIndex(VARIANT* pvarAssignedProfInx,
                                                 std::int32_t* istat) = 0;
    virtual HRESULT GetNextAssignedProfileIndex(VARIANT* pvarAssignedProfInx,
                                                std::int32_t* istat) = 0;
    virtual HRESULT DeleteIndexField(BSTR FieldName, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstIndexField(VARIANT* pvarMasterIndexField, std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexField(VARIANT* pvarMasterIndexField, std::int32_t* istat) = 0;

protected:
    ~IMasterIndexDef() = default;
};

QV_DISPATCH_TABLE(
    IMasterIndexDef, com::propget<&IMasterIndexDef::get_FieldCount>(1, "FieldCount"),
    com::propget<&IMasterIndexDef::get_Name>(2, "Name"),
    com::propput<&IMasterIndexDef::put_Name>(2, "Name"),
    com::method<&IMasterIndexDef::GetIndexField, com::retval>(3, "GetIndexField"),
    com::method<&IMasterIndexDef::InsertDB, com::retval>(4, "InsertDB"),
    com::method<&IMasterIndexDef::CreateIndexField, com::retval>(5, "CreateIndexField"),
    com::method<&IMasterIndexDef::GetAssignedProfileIndex, com::retval>(6,
                                                                        "GetAssignedProfileIndex"),
    com::method<&IMasterIndexDef::NewAssignedProfileIndex, com::retval>(7,
                                                                        "NewAssignedProfileIndex"),
    com::method<&IMasterIndexDef::RemoveAssignedProfileIndex, com::retval>(
        8, "RemoveAssignedProfileIndex"),
    com::method<&IMasterIndexDef::GetFirstAssignedProfileIndex, com::retval>(
        9, "GetFirstAssignedProfileIndex"),
    com::method<&IMasterIndexDef::GetNextAssignedProfileIndex, com::retval>(
        10, "GetNextAssignedProfileIndex"),
    com::method<&IMasterIndexDef::DeleteIndexField, com::retval>(11, "DeleteIndexField"),
    com::method<&IMasterIndexDef::GetFirstIndexField, com::retval>(12, "GetFirstIndexField"),
    com::method<&IMasterIndexDef::GetNextIndexField, com::retval>(13, "GetNextIndexField"))

// Master index definitions, one MasterIndexDef per definition in list order.
struct IMasterIndexDefCol : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexDefCol;

    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_Item(std::int32_t Index, VARIANT* item) = 0;

protected:
    ~IMasterIndexDefCol() = default;
};

QV_DISPATCH_TABLE(IMasterIndexDefCol,
                  com::propget<&IMasterIndexDefCol::get__NewEnum>(1, "_NewEnum"),
                  com::propget<&IMasterIndexDefCol::get_Count>(2, "Count"),
                  com::propget<&IMasterIndexDefCol::get_Item>(3, "Item"))

// Master index matches, one MasterIndexReport per match in list order.
struct IMasterIndexRptCol : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexRptCol;

    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_Item(std::int32_t Index, VARIANT* item) = 0;

protected:
    ~IMasterIndexRptCol() = default;
};

QV_DISPATCH_TABLE(IMasterIndexRptCol,
                  com::propget<&IMasterIndexRptCol::get__NewEnum>(1, "_NewEnum"),
                  com::propget<&IMasterIndexRptCol::get_Count>(2, "Count"),
                  com::propget<&IMasterIndexRptCol::get_Item>(3, "Item"))

// One user's profile, added or updated on the server as a whole.
struct IUserProfile : IDispatch {
    static constexpr com::IID kIid = IID_IUserProfile;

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
    virtual HRESULT put_PassWord(BSTR value) = 0;
    virtual HRESULT Add(std::int32_t* istat) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;
    virtual HRESULT get_PasswordChangedTime(std::int32_t* value) = 0;
    virtual HRESULT get_PasswordExpires(std::int32_t* value) = 0;
    virtual HRESULT put_PasswordExpires(std::int32_t value) = 0;
    virtual HRESULT get_PasswordRequiresChange(std::int32_t* value) = 0;
    virtual HRESULT put_PasswordRequiresChange(std::int32_t value) = 0;
    virtual HRESULT get_Enabled(std::int32_t* value) = 0;
    virtual HRESULT put_Enabled(std::int32_t value) = 0;
    virtual HRESULT get_AllAccess(std::int32_t* value) = 0;
    virtual HRESULT put_AllAccess(std::int32_t value) = 0;
    virtual HRESULT get_StartDate(std::int32_t* value) = 0;
    virtual HRESULT put_StartDate(std::int32_t value) = 0;
    virtual HRESULT get_EndDate(std::int32_t* value) = 0;
    virtual HRESULT put_EndDate(std::int32_t value) = 0;
    virtual HRESULT SetExpDateMarker() = 0;

protected:
    ~IUserProfile() = default;
};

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

    virtual HRESULT get_UserID(BSTR* value) = 0;
    virtual HRESULT GetFirstGroupName(VARIANT* pvarGroupName, std::int32_t* istat) = 0;
    virtual HRESULT GetNextGroupName(VARIANT* pvarGroupName, std::int32_t* istat) = 0;
    virtual HRESULT AssignReportGroup(BSTR GroupName, std::int32_t* istat) = 0;
    virtual HRESULT UnassignReportGroup(BSTR GroupName, std::int32_t* istat) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;

protected:
    ~IUserProfileInfo() = default;
};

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

    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    virtual HRESULT GetFirstReportProfileName(VARIANT* pvarReportProfileName,
                                              std::int32_t* istat) = 0;
    virtual HRESULT GetNextReportProfileName(VARIANT* pvarReportProfileName,
                                             std::int32_t* istat) = 0;
    virtual HRESULT GetFirstUserID(VARIANT* pvarUserID, std::int32_t* istat) = 0;
    virtual HRESULT GetNextUserID(VARIANT* pvarUserID, std::int32_t* istat) = 0;
    virtual HRESULT AssignUser(BSTR UserID, std::int32_t* istat) = 0;
    virtual HRESULT UnassignUser(BSTR UserID, std::int32_t* istat) = 0;
    virtual HRESULT AssignReportProfile(BSTR ProfileName, std::int32_t* istat) = 0;
    virtual HRESULT UnassignReportProfile(BSTR ProfileName, std::int32_t* istat) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;

protected:
    ~IReportGroupInfo() = default;
};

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

// One report identification field of a report profile.
struct IReportId : IDispatch {
    static constexpr com::IID kIid = IID_IReportId;

    virtual HRESULT get_IDName(BSTR* value) = 0;
    virtual HRESULT put_IDName(BSTR value) = 0;
    virtual HRESULT get_SequenceNum(std::int32_t* value) = 0;
    virtual HRESULT put_SequenceNum(std::int32_t value) = 0;
    virtual HRESULT get_Row(std::int32_t* value) = 0;
    virtual HRESULT put_Row(std::int32_t value) = 0;
    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT put_Column(std::int32_t value) = 0;
    virtual HRESULT get_Length(std::int32_t* value) = 0;
    virtual HRESULT put_Length(std::int32_t value) = 0;

protected:
    ~IReportId() = default;
};

QV_DISPATCH_TABLE(IReportId, com::propget<&IReportId::get_IDName>(1, "IDName"),
                  com::propput<&IReportId::put_IDName>(1, "IDName"),
                  com::propget<&IReportId::get_SequenceNum>(2, "SequenceNum"),
                  com::propput<&IReportId::put_SequenceNum>(2, "SequenceNum"),
                  com::propget<&IReportId::get_Row>(3, "Row"),
                  com::propput<&IReportId::put_Row>(3, "Row"),
                  com::propget<&IReportId::get_Column>(4, "Column"),
                  com::propput<&IReportId::put_Column>(4, "Column"),
                  com::propget<&IReportId::get_Length>(5, "Length"),
                  com::propput<&IReportId::put_Length>(5, "Length"))

// One report version as the catalogue lists it.
struct IReportCatalog : IDispatch {
    static constexpr com::IID kIid = IID_IReportCatalog;

    virtual HRESULT get_Version(std::int32_t* value) = 0;
    virtual HRESULT put_Version(std::int32_t value) = 0;
    virtual HRESULT get_FileExtension(BSTR* value) = 0;
    virtual HRESULT put_FileExtension(BSTR value) = 0;
    virtual HRESULT get_ArchiveLabel(BSTR* value) = 0;
    virtual HRESULT put_ArchiveLabel(BSTR value) = 0;
    virtual HRESULT get_CatalogDate(BSTR* value) = 0;
    virtual HRESULT put_CatalogDate(BSTR value) = 0;
    virtual HRESULT get_CatalogTime(BSTR* value) = 0;
    virtual HRESULT put_CatalogTime(BSTR value) = 0;
    virtual HRESULT get_FileSize(std::int32_t* value) = 0;
    virtual HRESULT put_FileSize(std::int32_t value) = 0;
    virtual HRESULT get_ReportDate(BSTR* value) = 0;
    virtual HRESULT put_ReportDate(BSTR value) = 0;
    virtual HRESULT get_ReportTime(BSTR* value) = 0;
    virtual HRESULT put_ReportTime(BSTR value) = 0;
    virtual HRESULT get_ReportName(BSTR* value) = 0;
    virtual HRESULT put_ReportName(BSTR value) = 0;

protected:
    ~IReportCatalog() = default;
};

QV_DISPATCH_TABLE(IReportCatalog, com::propget<&IReportCatalog::get_Version>(1, "Version"),
                  com::propput<&IReportCatalog::put_Version>(1, "Version"),
                  com::propget<&IReportCatalog::get_FileExtension>(2, "FileExtension"),
                  com::propput<&IReportCatalog::put_FileExtension>(2, "FileExtension"),
                  com::propget<&IReportCatalog::get_ArchiveLabel>(3, "ArchiveLabel"),
                  com::propput<&IReportCatalog::put_ArchiveLabel>(3, "ArchiveLabel"),
                  com::propget<&IReportCatalog::get_CatalogDate>(4, "CatalogDate"),
                  com::propput<&IReportCatalog::put_CatalogDate>(4, "CatalogDate"),
                  com::propget<&IReportCatalog::get_CatalogTime>(5, "CatalogTime"),
                  com::propput<&IReportCatalog::put_CatalogTime>(5, "CatalogTime"),
                  com::propget<&IReportCatalog::get_FileSize>(6, "FileSize"),
                  com::propput<&IReportCatalog::put_FileSize>(6, "FileSize"),
                  com::propget<&IReportCatalog::get_ReportDate>(7, "ReportDate"),
                  com::propput<&IReportCatalog::put_ReportDate>(7, "ReportDate"),
                  com::propget<&IReportCatalog::get_ReportTime>(8, "ReportTime"),
                  com::propput<&IReportCatalog::put_ReportTime>(8, "ReportTime"),
                  com::propget<&IReportCatalog::get_ReportName>(9, "ReportName"),
                  com::propput<&IReportCatalog::put_ReportName>(9, "ReportName"))

// One open report version on a connection of its own.
struct IReportVersion : IDispatch {
    static constexpr com::IID kIid = IID_IReportVersion;

    virtual HRESULT GetPageData(std::int32_t PageNumber, VARIANT* pvarPageData,
                                std::int32_t* istat) = 0;
    virtual HRESULT get_PageCount(std::int32_t* count) = 0;
    virtual HRESULT CancelRequest(std::int32_t* istat) = 0;
    virtual HRESULT GetFirstIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT GetLastIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT get_Version(std::int32_t* version) = 0;
    virtual HRESULT get_profile(BSTR* profile) = 0;
    virtual HRESULT Ping(std::int32_t cBytes, std::int32_t* istat) = 0;
    virtual HRESULT OpenIndex(std::int32_t IndexNumber, std::int32_t* istat) = 0;
    virtual HRESULT TextSearch(BSTR pszSearchText, VARIANT* pvarReportPage,
                               const VARIANT& bSearchForward, const VARIANT& bCaseSensitive,
                               const VARIANT& StartPage, const VARIANT& EndPage,
                               const VARIANT& Column, const VARIANT& Length,
                               std::int32_t* istat) = 0;
    virtual HRESULT SearchIndex(BSTR SearchKey, VARIANT* pvarIndexPage, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstPage(VARIANT* pvarReportPage, std::int32_t* istat) = 0;
    virtual HRESULT GetNextpage(VARIANT* pvarReportPage, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevPage(VARIANT* pvarReportPage, std::int32_t* istat) = 0;
    virtual HRESULT GetLastPage(VARIANT* pvarReportPage, std::int32_t* istat) = 0;
    virtual HRESULT CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstIndex(std::int32_t IndexNumber, VARIANT* pCriteriaCollection,
                                  VARIANT* pvarIndexValue, std::int32_t* istat) = 0;
    virtual HRESULT GetLastIndex(std::int32_t IndexNumber, VARIANT* pCriteriaCollection,
                                 VARIANT* pvarIndexValue, std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndex(VARIANT* pvarIndexValue, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevIndex(VARIANT* pvarIndexValue, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstIndexPage(VARIANT* pIndexPage, VARIANT* CriteriaCollection,
                                      std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexPage(VARIANT* pIndexPage, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevIndexPage(VARIANT* pIndexPage, std::int32_t* istat) = 0;
    virtual HRESULT GetLastIndexPage(VARIANT* pIndexPage, VARIANT* CriteriaCollection,
                                     std::int32_t* istat) = 0;
    virtual HRESULT GetIndexPage(VARIANT* pvarIndexPage, const VARIANT& Offset,
                                 VARIANT* CriteriaCollection, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstPageNumWithAnnotation(VARIANT* pvarPageNum, std::int32_t* istat) = 0;
    virtual HRESULT GetNextPageNumWithAnnotation(VARIANT* pvarPageNum, std::int32_t* istat) = 0;
    virtual HRESULT GetPage(std::int32_t PageNumber, VARIANT* pvarReportPage,
                            std::int32_t* istat) = 0;
    virtual HRESULT get_FormOverlay(BSTR* path) = 0;
    virtual HRESULT get_FontName(BSTR* name) = 0;
    virtual HRESULT get_FontSize(std::int32_t* size) = 0;
    virtual HRESULT get_FontBold(std::int32_t* bold) = 0;
    virtual HRESULT get_OverlayX(std::int32_t* value) = 0;
    virtual HRESULT get_OverlayY(std::int32_t* value) = 0;
    virtual HRESULT get_OverlayWidth(std::int32_t* value) = 0;
    virtual HRESULT get_OverlayHeight(std::int32_t* value) = 0;
    virtual HRESULT GetFirstExportTemplateInfo(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                               VARIANT* Owner, std::int32_t* piStat) = 0;
    virtual HRESULT GetNextExportTemplateInfo(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                              VARIANT* Owner, std::int32_t* piStat) = 0;
    virtual HRESULT GetExportTemplate(BSTR ExpTempName, VARIANT* ppExpTemp,
                                      std::int32_t* istat) = 0;
    virtual HRESULT CreateExportTemplate(VARIANT* ppExpTemp, std::int32_t* piStat) = 0;
    virtual HRESULT DeleteExportTemplate(BSTR ExpTempName, std::int32_t* piStat) = 0;
    virtual HRESULT CreateUserExportTemplateList(VARIANT* pvarUserExportTemplateList,
                                                 std::int32_t* piStat) = 0;
    virtual HRESULT get_PdfPage(BSTR* pVal) = 0;
    virtual HRESULT get_PdfReport(BSTR* pVal) = 0;
    virtual HRESULT get_EmailFile(std::int32_t UsePDF, std::int32_t FitToPage,
                                  std::int32_t Landscape, std::int32_t Overlay, BSTR Range,
                                  BSTR* pFileName) = 0;
    virtual HRESULT delete_EmailFile(BSTR FileName, std::int32_t* pVal) = 0;
    virtual HRESULT IsPrintAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsEmailAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsViewAnnotationsAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsUpdateAnnotationsAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsDeleteAnnotationsAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsExportAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsOverlayAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsNotifyAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT get_PdfPassword(VARIANT* pPassword, std::int32_t* pVal) = 0;
    virtual HRESULT IsCopyToClipboardAllowed(std::int32_t* pRes) = 0;
    virtual HRESULT IsExportTemplateAllowed(std::int32_t* pRes) = 0;
    virtual HRESULT get_PDFRangeEmailFile(BSTR pageRange, BSTR* pFileName) = 0;
    virtual HRESULT ReportIsPDF(std::int32_t* pVal) = 0;

protected:
    ~IReportVersion() = default;
};

// Members whose names begin with get_ or delete_ are methods of that name, not property
// accessors: callers invoke them as methods.
QV_DISPATCH_TABLE(
    IReportVersion, com::method<&IReportVersion::GetPageData, com::retval>(1, "GetPageData"),
    com::propget<&IReportVersion::get_PageCount>(2, "PageCount"),
    com::method<&IReportVersion::CancelRequest, com::retval>(3, "CancelRequest"),
    com::method<&IReportVersion::GetFirstIndexDef, com::retval>(5, "GetFirstIndexDef"),
    com::method<&IReportVersion::GetNextIndexDef, com::retval>(6, "GetNextIndexDef"),
    com::method<&IReportVersion::GetPrevIndexDef, com::retval>(7, "GetPrevIndexDef"),
    com::method<&IReportVersion::GetLastIndexDef, com::retval>(8, "GetLastIndexDef"),
    com::propget<&IReportVersion::get_Version>(9, "Version"),
    com::propget<&IReportVersion::get_profile>(10, "profile"),
    com::method<&IReportVersion::Ping, com::retval>(11, "Ping"),
    com::method<&IReportVersion::OpenIndex, com::retval>(12, "OpenIndex"),
    com::method<&IReportVersion::TextSearch, com::retval | com::optionalArgs(6)>(13, "TextSearch"),
    com::method<&IReportVersion::SearchIndex, com::retval>(14, "SearchIndex"),
    com::method<&IReportVersion::GetFirstPage, com::retval>(15, "GetFirstPage"),
    com::method<&IReportVersion::GetNextpage, com::retval>(16, "GetNextpage"),
    com::method<&IReportVersion::GetPrevPage, com::retval>(17, "GetPrevPage"),
    com::method<&IReportVersion::GetLastPage, com::retval>(18, "GetLastPage"),
    com::method<&IReportVersion::CreateSearchCriteria, com::retval>(19, "CreateSearchCriteria"),
    com::method<&IReportVersion::GetFirstIndex, com::retval>(20, "GetFirstIndex"),
    com::method<&IReportVersion::GetLastIndex, com::retval>(21, "GetLastIndex"),
    com::method<&IReportVersion::GetNextIndex, com::retval>(22, "GetNextIndex"),
    com::method<&IReportVersion::GetPrevIndex, com::retval>(23, "GetPrevIndex"),
    com::method<&IReportVersion::GetFirstIndexPage, com::retval | com::optionalArgs(1)>(
        24, "GetFirstIndexPage"),
    com::method<&IReportVersion::GetNextIndexPage, com::retval>(25, "GetNextIndexPage"),
    com::method<&IReportVersion::GetPrevIndexPage, com::retval>(26, "GetPrevIndexPage"),
    com::method<&IReportVersion::GetLastIndexPage, com::retval | com::optionalArgs(1)>(
        27, "GetLastIndexPage"),
    com::method<&IReportVersion::GetIndexPage, com::retval | com::optionalArgs(2)>(28,
                                                                                   "GetIndexPage"),
    com::method<&IReportVersion::GetFirstPageNumWithAnnotation, com::retval>(
        29, "GetFirstPageNumWithAnnotation"),
    com::method<&IReportVersion::GetNextPageNumWithAnnotation, com::retval>(
        30, "GetNextPageNumWithAnnotation"),
    com::method<&IReportVersion::GetPage, com::retval>(31, "GetPage"),
    com::propget<&IReportVersion::get_FormOverlay>(32, "FormOverlay"),
    com::propget<&IReportVersion::get_FontName>(33, "FontName"),
    com::propget<&IReportVersion::get_FontSize>(34, "FontSize"),
    com::propget<&IReportVersion::get_FontBold>(35, "FontBold"),
    com::propget<&IReportVersion::get_OverlayX>(36, "OverlayX"),
    com::propget<&IReportVersion::get_OverlayY>(37, "OverlayY"),
    com::propget<&IReportVersion::get_OverlayWidth>(38, "OverlayWidth"),
    com::propget<&IReportVersion::get_OverlayHeight>(39, "OverlayHeight"),
    com::method<&IReportVersion::GetFirstExportTemplateInfo, com::retval>(
        40, "GetFirstExportTemplateInfo"),
    com::method<&IReportVersion::GetNextExportTemplateInfo, com::retval>(
        41, "GetNextExportTemplateInfo"),
    com::method<&IReportVersion::GetExportTemplate, com::retval>(44, "GetExportTemplate"),
    com::method<&IReportVersion::CreateExportTemplate, com::retval>(45, "CreateExportTemplate"),
    com::method<&IReportVersion::DeleteExportTemplate, com::retval>(46, "DeleteExportTemplate"),
    com::method<&IReportVersion::CreateUserExportTemplateList, com::retval>(
        47, "CreateUserExportTemplateList"),
    com::method<&IReportVersion::get_PdfPage, com::retval>(48, "get_PdfPage"),
    com::method<&IReportVersion::get_PdfReport, com::retval>(49, "get_PdfReport"),
    com::method<&IReportVersion::get_EmailFile, com::retval>(50, "get_EmailFile"),
    com::method<&IReportVersion::delete_EmailFile, com::retval>(52, "delete_EmailFile"),
    com::method<&IReportVersion::IsPrintAllowed, com::retval>(53, "IsPrintAllowed"),
    com::method<&IReportVersion::IsEmailAllowed, com::retval>(54, "IsEmailAllowed"),
    com::method<&IReportVersion::IsViewAnnotationsAllowed, com::retval>(55,
                                                                        "IsViewAnnotationsAllowed"),
    com::method<&IReportVersion::IsUpdateAnnotationsAllowed, com::retval>(
        56, "IsUpdateAnnotationsAllowed"),
    com::method<&IReportVersion::IsDeleteAnnotationsAllowed, com::retval>(
        57, "IsDeleteAnnotationsAllowed"),
    com::method<&IReportVersion::IsExportAllowed, com::retval>(58, "IsExportAllowed"),
    com::method<&IReportVersion::IsOverlayAllowed, com::retval>(59, "IsOverlayAllowed"),
    com::method<&IReportVersion::IsNotifyAllowed, com::retval>(60, "IsNotifyAllowed"),
    com::method<&IReportVersion::get_PdfPassword, com::retval>(61, "get_PdfPassword"),
    com::method<&IReportVersion::IsCopyToClipboardAllowed, com::retval>(62,
                                                                        "IsCopyToClipboardAllowed"),
    com::method<&IReportVersion::IsExportTemplateAllowed, com::retval>(63,
                                                                       "IsExportTemplateAllowed"),
    com::method<&IReportVersion::get_PDFRangeEmailFile, com::retval>(64, "get_PDFRangeEmailFile"),
    com::method<&IReportVersion::ReportIsPDF, com::retval>(65, "ReportIsPDF"))

// One export template of a report profile with its export fields.
struct IExportTemplate : IDispatch {
    static constexpr com::IID kIid = IID_IExportTemplate;

    virtual HRESULT get_PcRptName(BSTR* value) = 0;
    virtual HRESULT put_PcRptName(BSTR value) = 0;
    virtual HRESULT get_Description(BSTR* value) = 0;
    virtual HRESULT put_Description(BSTR value) = 0;
    virtual HRESULT get_ExportMethod(BSTR* value) = 0;
    virtual HRESULT put_ExportMethod(BSTR value) = 0;
    virtual HRESULT get_FlagStartApp(BSTR* value) = 0;
    virtual HRESULT put_FlagStartApp(BSTR value) = 0;
    virtual HRESULT get_ApplName(BSTR* value) = 0;
    virtual HRESULT put_ApplName(BSTR value) = 0;
    virtual HRESULT get_FlagQuote(BSTR* value) = 0;
    virtual HRESULT put_FlagQuote(BSTR value) = 0;
    virtual HRESULT get_QuoteChar(BSTR* value) = 0;
    virtual HRESULT put_QuoteChar(BSTR value) = 0;
    virtual HRESULT get_SepChar(BSTR* value) = 0;
    virtual HRESULT put_SepChar(BSTR value) = 0;
    virtual HRESULT get_TargetDataDir(BSTR* value) = 0;
    virtual HRESULT put_TargetDataDir(BSTR value) = 0;
    virtual HRESULT get_TargetDataFile(BSTR* value) = 0;
    virtual HRESULT put_TargetDataFile(BSTR value) = 0;
    virtual HRESULT get_FlagPassDataFile(BSTR* value) = 0;
    virtual HRESULT put_FlagPassDataFile(BSTR value) = 0;
    virtual HRESULT get_FlagCollapseData(BSTR* value) = 0;
    virtual HRESULT put_FlagCollapseData(BSTR value) = 0;
    virtual HRESULT get_HeaderRows(std::int16_t* value) = 0;
    virtual HRESULT put_HeaderRows(std::int16_t value) = 0;
    virtual HRESULT get_FooterRows(std::int16_t* value) = 0;
    virtual HRESULT put_FooterRows(std::int16_t value) = 0;
    virtual HRESULT get_FieldCount(std::int32_t* value) = 0;
    virtual HRESULT GetExportField(std::int32_t lField, VARIANT* pvarExpField,
                                   std::int32_t* istat) = 0;
    virtual HRESULT CreateExportField(VARIANT* pvarExpField, std::int32_t* istat) = 0;
    virtual HRESULT DeleteExportField(BSTR FieldName, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstExportField(VARIANT* pvarExpField, std::int32_t* istat) = 0;
    virtual HRESULT GetNextExportField(VARIANT* pvarExpField, std::int32_t* istat) = 0;
    virtual HRESULT get_ExportHeadings(std::int32_t* value) = 0;
    virtual HRESULT put_ExportHeadings(std::int32_t value) = 0;
    virtual HRESULT get_Owner(BSTR* value) = 0;
    virtual HRESULT put_Owner(BSTR value) = 0;
    virtual HRESULT Update(std::int32_t* plStat) = 0;

protected:
    ~IExportTemplate() = default;
};

QV_DISPATCH_TABLE(
    IExportTemplate, com::propget<&IExportTemplate::get_PcRptName>(1, "PcRptName"),
    com::propput<&IExportTemplate::put_PcRptName>(1, "PcRptName"),
    com::propget<&IExportTemplate::get_Description>(3, "Description"),
    com::propput<&IExportTemplate::put_Description>(3, "Description"),
    com::propget<&IExportTemplate::get_ExportMethod>(4, "ExportMethod"),
    com::propput<&IExportTemplate::put_ExportMethod>(4, "ExportMethod"),
    com::propget<&IExportTemplate::get_FlagStartApp>(5, "FlagStartApp"),
    com::propput<&IExportTemplate::put_FlagStartApp>(5, "FlagStartApp"),
    com::propget<&IExportTemplate::get_ApplName>(6, "ApplName"),
    com::propput<&IExportTemplate::put_ApplName>(6, "ApplName"),
    com::propget<&IExportTemplate::get_FlagQuote>(7, "FlagQuote"),
    com::propput<&IExportTemplate::put_FlagQuote>(7, "FlagQuote"),
    com::propget<&IExportTemplate::get_QuoteChar>(8, "QuoteChar"),
    com::propput<&IExportTemplate::put_QuoteChar>(8, "QuoteChar"),
    com::propget<&IExportTemplate::get_SepChar>(9, "SepChar"),
    com::propput<&IExportTemplate::put_SepChar>(9, "SepChar"),
    com::propget<&IExportTemplate::get_TargetDataDir>(10, "TargetDataDir"),
    com::propput<&IExportTemplate::put_TargetDataDir>(10, "TargetDataDir"),
    com::propget<&IExportTemplate::get_TargetDataFile>(11, "TargetDataFile"),
    com::propput<&IExportTemplate::put_TargetDataFile>(11, "TargetDataFile"),
    com::propget<&IExportTemplate::get_FlagPassDataFile>(12, "FlagPassDataFile"),
    com::propput<&IExportTemplate::put_FlagPassDataFile>(12, "FlagPassDataFile"),
    com::propget<&IExportTemplate::get_FlagCollapseData>(13, "FlagCollapseData"),
    com::propput<&IExportTemplate::put_FlagCollapseData>(13, "FlagCollapseData"),
    com::propget<&IExportTemplate::get_HeaderRows>(14, "HeaderRows"),
    com::propput<&IExportTemplate::put_HeaderRows>(14, "HeaderRows"),
    com::propget<&IExportTemplate::get_FooterRows>(15, "FooterRows"),
    com::propput<&IExportTemplate::put_FooterRows>(15, "FooterRows"),
    com::propget<&IExportTemplate::get_FieldCount>(16, "FieldCount"),
    com::method<&IExportTemplate::GetExportField, com::retval>(17, "GetExportField"),
    com::method<&IExportTemplate::CreateExportField, com::retval>(18, "CreateExportField"),
    com::method<&IExportTemplate::DeleteExportField, com::retval>(19, "DeleteExportField"),
    com::method<&IExportTemplate::GetFirstExportField, com::retval>(20, "GetFirstExportField"),
    com::method<&IExportTemplate::GetNextExportField, com::retval>(21, "GetNextExportField"),
    com::propget<&IExportTemplate::get_ExportHeadings>(22, "ExportHeadings"),
    com::propput<&IExportTemplate::put_ExportHeadings>(22, "ExportHeadings"),
    com::propget<&IExportTemplate::get_Owner>(23, "Owner"),
    com::propput<&IExportTemplate::put_Owner>(23, "Owner"),
    com::method<&IExportTemplate::Update, com::retval>(24, "Update"))

// One export field of a template with its test fields.
struct IExportField : IDispatch {
    static constexpr com::IID kIid = IID_IExportField;

    virtual HRESULT get_FieldNumber(std::int32_t* value) = 0;
    virtual HRESULT put_FieldNumber(std::int32_t value) = 0;
    virtual HRESULT get_ColumnName(BSTR* value) = 0;
    virtual HRESULT put_ColumnName(BSTR value) = 0;
    virtual HRESULT get_ColumnType(BSTR* value) = 0;
    virtual HRESULT put_ColumnType(BSTR value) = 0;
    virtual HRESULT get_FieldLevel(BSTR* value) = 0;
    virtual HRESULT put_FieldLevel(BSTR value) = 0;
    virtual HRESULT get_TestFldCount(std::int32_t* value) = 0;
    virtual HRESULT put_TestFldCount(std::int32_t value) = 0;
    virtual HRESULT get_FlagRepeatData(BSTR* value) = 0;
    virtual HRESULT put_FlagRepeatData(BSTR value) = 0;
    virtual HRESULT get_Line(std::int32_t* value) = 0;
    virtual HRESULT put_Line(std::int32_t value) = 0;
    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT put_Column(std::int32_t value) = 0;
    virtual HRESULT get_Width(std::int32_t* value) = 0;
    virtual HRESULT put_Width(std::int32_t value) = 0;
    virtual HRESULT get_TargetColPos(std::int32_t* value) = 0;
    virtual HRESULT put_TargetColPos(std::int32_t value) = 0;
    virtual HRESULT GetExportTestField(std::int32_t lField, VARIANT* ppvarExpTestFld,
                                       std::int32_t* istat) = 0;
    virtual HRESULT CreateExportTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat) = 0;
    virtual HRESULT DeleteExportTestField(BSTR FieldName, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat) = 0;
    virtual HRESULT GetNextTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat) = 0;

protected:
    ~IExportField() = default;
};

QV_DISPATCH_TABLE(
    IExportField, com::propget<&IExportField::get_FieldNumber>(1, "FieldNumber"),
    com::propput<&IExportField::put_FieldNumber>(1, "FieldNumber"),
    com::propget<&IExportField::get_ColumnName>(2, "ColumnName"),
    com::propput<&IExportField::put_ColumnName>(2, "ColumnName"),
    com::propget<&IExportField::get_ColumnType>(3, "ColumnType"),
    com::propput<&IExportField::put_ColumnType>(3, "ColumnType"),
    com::propget<&IExportField::get_FieldLevel>(4, "FieldLevel"),
    com::propput<&IExportField::put_FieldLevel>(4, "FieldLevel"),
    com::propget<&IExportField::get_TestFldCount>(5, "TestFldCount"),
    com::propput<&IExportField::put_TestFldCount>(5, "TestFldCount"),
    com::propget<&IExportField::get_FlagRepeatData>(6, "FlagRepeatData"),
    com::propput<&IExportField::put_FlagRepeatData>(6, "FlagRepeatData"),
    com::propget<&IExportField::get_Line>(7, "Line"),
    com::propput<&IExportField::put_Line>(7, "Line"),
    com::propget<&IExportField::get_Column>(8, "Column"),
    com::propput<&IExportField::put_Column>(8, "Column"),
    com::propget<&IExportField::get_Width>(9, "Width"),
    com::propput<&IExportField::put_Width>(9, "Width"),
    com::propget<&IExportField::get_TargetColPos>(10, "TargetColPos"),
    com::propput<&IExportField::put_TargetColPos>(10, "TargetColPos"),
    com::method<&IExportField::GetExportTestField, com::retval>(11, "GetExportTestField"),
    com::method<&IExportField::CreateExportTestField, com::retval>(12, "CreateExportTestField"),
    com::method<&IExportField::DeleteExportTestField, com::retval>(13, "DeleteExportTestField"),
    com::method<&IExportField::GetFirstTestField, com::retval>(14, "GetFirstTestField"),
    com::method<&IExportField::GetNextTestField, com::retval>(15, "GetNextTestField"))

// One test field of an export field.
struct IExportTestField : IDispatch {
    static constexpr com::IID kIid = IID_IExportTestField;

    virtual HRESULT get_FieldNum(std::int32_t* value) = 0;
    virtual HRESULT put_FieldNum(std::int32_t value) = 0;
    virtual HRESULT get_FieldName(BSTR* value) = 0;
    virtual HRESULT put_FieldName(BSTR value) = 0;
    virtual HRESULT get_TestForTrue(BSTR* value) = 0;
    virtual HRESULT put_TestForTrue(BSTR value) = 0;
    virtual HRESULT get_TestValue(BSTR* value) = 0;
    virtual HRESULT put_TestValue(BSTR value) = 0;
    virtual HRESULT get_FieldLevel(BSTR* value) = 0;
    virtual HRESULT put_FieldLevel(BSTR value) = 0;
    virtual HRESULT get_TestType(std::int32_t* value) = 0;
    virtual HRESULT put_TestType(std::int32_t value) = 0;
    virtual HRESULT get_Line(std::int32_t* value) = 0;
    virtual HRESULT put_Line(std::int32_t value) = 0;
    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT put_Column(std::int32_t value) = 0;
    virtual HRESULT get_Width(std::int32_t* value) = 0;
    virtual HRESULT put_Width(std::int32_t value) = 0;

protected:
    ~IExportTestField() = default;
};

QV_DISPATCH_TABLE(IExportTestField, com::propget<&IExportTestField::get_FieldNum>(1, "FieldNum"),
                  com::propput<&IExportTestField::put_FieldNum>(1, "FieldNum"),
                  com::propget<&IExportTestField::get_FieldName>(2, "FieldName"),
                  com::propput<&IExportTestField::put_FieldName>(2, "FieldName"),
                  com::propget<&IExportTestField::get_TestForTrue>(3, "TestForTrue"),
                  com::propput<&IExportTestField::put_TestForTrue>(3, "TestForTrue"),
                  com::propget<&IExportTestField::get_TestValue>(4, "TestValue"),
                  com::propput<&IExportTestField::put_TestValue>(4, "TestValue"),
                  com::propget<&IExportTestField::get_FieldLevel>(5, "FieldLevel"),
                  com::propput<&IExportTestField::put_FieldLevel>(5, "FieldLevel"),
                  com::propget<&IExportTestField::get_TestType>(6, "TestType"),
                  com::propput<&IExportTestField::put_TestType>(6, "TestType"),
                  com::propget<&IExportTestField::get_Line>(7, "Line"),
                  com::propput<&IExportTestField::put_Line>(7, "Line"),
                  com::propget<&IExportTestField::get_Column>(8, "Column"),
                  com::propput<&IExportTestField::put_Column>(8, "Column"),
                  com::propget<&IExportTestField::get_Width>(9, "Width"),
                  com::propput<&IExportTestField::put_Width>(9, "Width"))

// The export templates the logged-on user chose for one report profile.
struct IUserExpTempList : IDispatch {
    static constexpr com::IID kIid = IID_IUserExpTempList;

    virtual HRESULT GetFirstExportTemplate(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                           std::int32_t* piStat) = 0;
    virtual HRESULT GetNextExportTemplate(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                          std::int32_t* piStat) = 0;
    virtual HRESULT AssignExportTemplate(BSTR bstrExportTemplateName, std::int32_t* istat) = 0;
    virtual HRESULT UnassignExportTemplate(BSTR bstrExportTemplateName, std::int32_t* istat) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;

protected:
    ~IUserExpTempList() = default;
};

QV_DISPATCH_TABLE(
    IUserExpTempList,
    com::method<&IUserExpTempList::GetFirstExportTemplate, com::retval>(1,
                                                                        "GetFirstExportTemplate"),
    com::method<&IUserExpTempList::GetNextExportTemplate, com::retval>(2, "GetNextExportTemplate"),
    com::method<&IUserExpTempList::AssignExportTemplate, com::retval>(3, "AssignExportTemplate"),
    com::method<&IUserExpTempList::UnassignExportTemplate, com::retval>(4,
                                                                        "UnassignExportTemplate"),
    com::method<&IUserExpTempList::Update, com::retval>(5, "Update"))

// A page access group with a description and its member user ids; changes stay here until Update.
struct ISecurityGroup : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityGroup;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT GetFirstMemberName(VARIANT* Member, std::int32_t* plStat) = 0;
    virtual HRESULT GetNextMemberName(VARIANT* Member, std::int32_t* plStat) = 0;
    virtual HRESULT AddMember(BSTR Member, std::int32_t* plStat) = 0;
    virtual HRESULT RemoveMember(BSTR Member, std::int32_t* plStat) = 0;
    virtual HRESULT Update(std::int32_t* plStat) = 0;
    virtual HRESULT RemoveAll(std::int32_t* plStat) = 0;

protected:
    ~ISecurityGroup() = default;
};

QV_DISPATCH_TABLE(
    ISecurityGroup, com::propget<&ISecurityGroup::get_Name>(0, "Name"),
    com::propget<&ISecurityGroup::get_Description>(2, "Description"),
    com::propput<&ISecurityGroup::put_Description>(2, "Description"),
    com::method<&ISecurityGroup::GetFirstMemberName, com::retval>(3, "GetFirstMemberName"),
    com::method<&ISecurityGroup::GetNextMemberName, com::retval>(4, "GetNextMemberName"),
    com::method<&ISecurityGroup::AddMember, com::retval>(5, "AddMember"),
    com::method<&ISecurityGroup::RemoveMember, com::retval>(6, "RemoveMember"),
    com::method<&ISecurityGroup::Update, com::retval>(7, "Update"),
    com::method<&ISecurityGroup::RemoveAll, com::retval>(8, "RemoveAll"))

// A user access group with a description and its member user ids; changes stay here until Update.
struct ISupervisorGroup : IDispatch {
    static constexpr com::IID kIid = IID_ISupervisorGroup;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT GetFirstMemberName(VARIANT* Member, std::int32_t* plStat) = 0;
    virtual HRESULT GetNextMemberName(VARIANT* Member, std::int32_t* plStat) = 0;
    virtual HRESULT AddMember(BSTR Member, std::int32_t* plStat) = 0;
    virtual HRESULT RemoveMember(BSTR Member, std::int32_t* plStat) = 0;
    virtual HRESULT Update(std::int32_t* plStat) = 0;
    virtual HRESULT RemoveAll(std::int32_t* plStat) = 0;

protected:
    ~ISupervisorGroup() = default;
};

QV_DISPATCH_TABLE(
    ISupervisorGroup, com::propget<&ISupervisorGroup::get_Name>(0, "Name"),
    com::propget<&ISupervisorGroup::get_Description>(2, "Description"),
    com::propput<&ISupervisorGroup::put_Description>(2, "Description"),
    com::method<&ISupervisorGroup::GetFirstMemberName, com::retval>(3, "GetFirstMemberName"),
    com::method<&ISupervisorGroup::GetNextMemberName, com::retval>(4, "GetNextMemberName"),
    com::method<&ISupervisorGroup::AddMember, com::retval>(5, "AddMember"),
    com::method<&ISupervisorGroup::RemoveMember, com::retval>(6, "RemoveMember"),
    com::method<&ISupervisorGroup::Update, com::retval>(7, "Update"),
    com::method<&ISupervisorGroup::RemoveAll, com::retval>(8, "RemoveAll"))

// A security field with its description.
struct ISecurityField : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityField;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT Update(std::int32_t* plStat) = 0;

protected:
    ~ISecurityField() = default;
};

QV_DISPATCH_TABLE(ISecurityField, com::propget<&ISecurityField::get_Name>(0, "Name"),
                  com::propget<&ISecurityField::get_Description>(1, "Description"),
                  com::propput<&ISecurityField::put_Description>(1, "Description"),
                  com::method<&ISecurityField::Update, com::retval>(2, "Update"))

// One value of a security field; the owner it belongs to is named when it is saved.
struct ISecurityFieldValue : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityFieldValue;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Value(BSTR* value) = 0;
    virtual HRESULT put_Value(BSTR value) = 0;
    virtual HRESULT Update(BSTR Owner, BSTR OldValue, std::int32_t* plStat) = 0;

protected:
    ~ISecurityFieldValue() = default;
};

QV_DISPATCH_TABLE(ISecurityFieldValue, com::propget<&ISecurityFieldValue::get_Name>(0, "Name"),
                  com::propget<&ISecurityFieldValue::get_Value>(1, "Value"),
                  com::propput<&ISecurityFieldValue::put_Value>(1, "Value"),
                  com::method<&ISecurityFieldValue::Update, com::retval>(2, "Update"))

// A security index of an owner on one index of a report profile, with its criteria.
struct ISecurityIndex : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityIndex;

    virtual HRESULT get_Owner(BSTR* owner) = 0;
    virtual HRESULT get_ReportName(BSTR* reportName) = 0;
    virtual HRESULT get_IndexNumber(std::int32_t* indexNumber) = 0;
    virtual HRESULT get_IndexName(BSTR* indexName) = 0;
    virtual HRESULT AddSecurityCriteria(std::int32_t lFieldNumber, std::int32_t lCompareOp,
                                        BSTR SecurityField, std::int32_t BooleanOp,
                                        std::int32_t Order, std::int32_t* plStat) = 0;
    virtual HRESULT GetFirstCriteria(VARIANT* Criteria, std::int32_t* plStat) = 0;
    virtual HRESULT GetNextCriteria(VARIANT* Criteria, std::int32_t* plStat) = 0;
    virtual HRESULT RemoveCriteria(std::int32_t Order, std::int32_t* plStat) = 0;
    virtual HRESULT Update(std::int32_t* plStat) = 0;
    virtual HRESULT RemoveAll(std::int32_t* plStat) = 0;

protected:
    ~ISecurityIndex() = default;
};

QV_DISPATCH_TABLE(
    ISecurityIndex, com::propget<&ISecurityIndex::get_Owner>(1, "Owner"),
    com::propget<&ISecurityIndex::get_ReportName>(2, "ReportName"),
    com::propget<&ISecurityIndex::get_IndexNumber>(3, "IndexNumber"),
    com::propget<&ISecurityIndex::get_IndexName>(4, "IndexName"),
    com::method<&ISecurityIndex::AddSecurityCriteria, com::retval>(5, "AddSecurityCriteria"),
    com::method<&ISecurityIndex::GetFirstCriteria, com::retval>(6, "GetFirstCriteria"),
    com::method<&ISecurityIndex::GetNextCriteria, com::retval>(7, "GetNextCriteria"),
    com::method<&ISecurityIndex::RemoveCriteria, com::retval>(8, "RemoveCriteria"),
    com::method<&ISecurityIndex::Update, com::retval>(9, "Update"),
    com::method<&ISecurityIndex::RemoveAll, com::retval>(0xa, "RemoveAll"))

// One criterion of a security index, by value.
struct ISecurityIndexCriteria : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityIndexCriteria;

    virtual HRESULT get_IndexField(std::int32_t* value) = 0;
    virtual HRESULT get_CompareOperator(std::int32_t* value) = 0;
    virtual HRESULT get_BooleanOperator(std::int32_t* value) = 0;
    virtual HRESULT get_SecurityField(BSTR* value) = 0;
    virtual HRESULT get_Order(std::int32_t* value) = 0;

protected:
    ~ISecurityIndexCriteria() = default;
};

QV_DISPATCH_TABLE(ISecurityIndexCriteria,
                  com::propget<&ISecurityIndexCriteria::get_IndexField>(1, "IndexField"),
                  com::propget<&ISecurityIndexCriteria::get_CompareOperator>(2, "CompareOperator"),
                  com::propget<&ISecurityIndexCriteria::get_BooleanOperator>(3, "BooleanOperator"),
                  com::propget<&ISecurityIndexCriteria::get_SecurityField>(4, "SecurityField"),
                  com::propget<&ISecurityIndexCriteria::get_Order>(5, "Order"))

// The summary of one security index in an owner's list, by value.
struct ISecurityIndexInfo : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityIndexInfo;

    virtual HRESULT get_Owner(BSTR* owner) = 0;
    virtual HRESULT get_ReportName(BSTR* reportName) = 0;
    virtual HRESULT get_IndexNumber(std::int32_t* indexNumber) = 0;
    virtual HRESULT get_IndexName(BSTR* indexName) = 0;

protected:
    ~ISecurityIndexInfo() = default;
};

QV_DISPATCH_TABLE(ISecurityIndexInfo, com::propget<&ISecurityIndexInfo::get_Owner>(1, "Owner"),
                  com::propget<&ISecurityIndexInfo::get_ReportName>(2, "ReportName"),
                  com::propget<&ISecurityIndexInfo::get_IndexNumber>(3, "IndexNumber"),
                  com::propget<&ISecurityIndexInfo::get_IndexName>(4, "IndexName"))

} // namespace qvlink
