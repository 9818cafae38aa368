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
    virtual HRESULT get_AuthorityLevel(std::int32_t* level) = 0;
    virtual HRESULT get_PassWord(BSTR* password) = 0;
    virtual HRESULT get_UserName(BSTR* userName) = 0;
    virtual HRESULT ChangePassword(BSTR UserID, BSTR PassWord, BSTR NewPassword,
                                   std::int32_t ReqChange, std::int32_t* istat) = 0;
    virtual HRESULT RemoveServer(BSTR bstrServerName, std::int32_t* pstat) = 0;
    virtual HRESULT get_ServerAddress(BSTR* address) = 0;
    virtual HRESULT get_LogonServerPort(std::int32_t* port) = 0;
    virtual HRESULT get_ReportServerPort(std::int32_t* port) = 0;
    virtual HRESULT get_ServerName(BSTR* name) = 0;
    virtual HRESULT GetServerInfo(BSTR bstrServerName, VARIANT* pvarServerInfo,
                                  std::int32_t* pstat) = 0;
    virtual HRESULT CreateServerInfo(VARIANT* pvarServerInfo, std::int32_t* pstat) = 0;
    virtual HRESULT get_Department(BSTR* department) = 0;
    virtual HRESULT LogonLanClient(BSTR ServerName, BSTR UserID, BSTR PassWord,
                                   const VARIANT& ChangePassword, const VARIANT& NewPassword,
                                   std::int32_t* istat) = 0;
    virtual HRESULT LogonWebClient(BSTR ServerName, BSTR UserID, BSTR PassWord,
                                   const VARIANT& ChangePassword, const VARIANT& NewPassword,
                                   std::int32_t* istat) = 0;
    virtual HRESULT ChannelConnect(BSTR Server, BSTR UserID, std::int32_t* istat) = 0;
    virtual HRESULT get_ClientID(std::int32_t* clientId) = 0;
    virtual HRESULT put_ClientID(std::int32_t clientId) = 0;
    virtual HRESULT get_ShowLogon(std::int32_t* showLogon) = 0;

protected:
    ~IClient() = default;
};

QV_DISPATCH_TABLE(
    IClient, com::method<&IClient::OnStartPage>(0x60020000, "OnStartPage"),
    com::method<&IClient::OnEndPage>(0x60020001, "OnEndPage"),
    com::method<&IClient::Logon, com::retval | com::optionalArgs(2)>(1, "Logon"),
    com::method<&IClient::GetFirstServer, com::retval>(2, "GetFirstServer"),
    com::method<&IClient::GetNextServer, com::retval>(3, "GetNextServer"),
    com::propget<&IClient::get_AuthorityLevel>(0xb, "AuthorityLevel"),
    com::propget<&IClient::get_PassWord>(0xc, "PassWord"),
    com::propget<&IClient::get_UserName>(0xd, "UserName"),
    com::method<&IClient::ChangePassword, com::retval>(0x37, "ChangePassword"),
    com::method<&IClient::RemoveServer, com::retval>(0x45, "RemoveServer"),
    com::propget<&IClient::get_ServerAddress>(0x46, "ServerAddress"),
    com::propget<&IClient::get_LogonServerPort>(0x47, "LogonServerPort"),
    com::propget<&IClient::get_ReportServerPort>(0x48, "ReportServerPort"),
    com::propget<&IClient::get_ServerName>(0x49, "ServerName"),
    com::method<&IClient::GetServerInfo, com::retval>(0x4a, "GetServerInfo"),
    com::method<&IClient::CreateServerInfo, com::retval>(0x4c, "CreateServerInfo"),
    com::propget<&IClient::get_Department>(0x4e, "Department"),
    com::method<&IClient::LogonLanClient, com::retval | com::optionalArgs(2)>(0x7e,
                                                                              "LogonLanClient"),
    com::method<&IClient::LogonWebClient, com::retval | com::optionalArgs(2)>(0x7f,
                                                                              "LogonWebClient"),
    com::method<&IClient::ChannelConnect, com::retval>(0x85, "ChannelConnect"),
    com::propget<&IClient::get_ClientID>(0x86, "ClientID"),
    com::propput<&IClient::put_ClientID>(0x86, "ClientID"),
    com::propget<&IClient::get_ShowLogon>(0x87, "ShowLogon"))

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

} // namespace qvlink
