#pragma once
// The Client object: the server directory and its cached list, and the logon session of
// one server with the entry it was made for.
#include "qvlink/automation/QvLinkLib.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/servers/CQuivMasterServer.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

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

    CQuivMasterServer directory_;
    std::unique_ptr<CQuivServerVector> servers_;
    std::size_t serverCursor_ = 0;
    std::unique_ptr<CQuivServer> serverEntry_;
    SessionRef session_;
    bool loggedOn_ = false;
    // The session was made by ChannelConnect: its client id is the caller's to set.
    bool channel_ = false;
};

} // namespace qvlink
