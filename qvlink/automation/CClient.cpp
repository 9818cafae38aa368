/*
 * Holds one COM client's state: a cached list of registered servers, and one logon session with a
 * copy of the server entry it was made for. Logon, LogonLanClient and LogonWebClient all go
 * through LogonAs, which finds the server, connects and only then replaces the session;
 * ChannelConnect does the same without a password. Either one drops the cached catalogue lists,
 * since they were read for the earlier session. The property getters refuse to run until a session
 * exists. The server directory members work without a logon, and most members report their outcome
 * through a separate status besides the HRESULT.
 */
#include "qvlink/automation/CClient.h"

#include "qvlink/automation/CServerInfo.h"
#include "qvlink/automation/LogonStatus.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/session/CQvIntException.h"
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kClient{CLSID_Client, IID_IClient};

// Client types of the logon members; a web client logs on as type 0 but is not local.
constexpr int kStandardClient = 0;
constexpr int kLanClient = 1;
constexpr int kWebClient = 2;

} // namespace

CClient::CClient() = default;

// Fails for each argument: a null pointer gives E_POINTER, any other E_NOINTERFACE.
HRESULT CClient::OnStartPage(IUnknown* piUnk)
{
    // There is no web host whose scripting context an object could hand over.
    return piUnk ? win::E_NOINTERFACE : win::E_POINTER;
}

HRESULT CClient::OnEndPage()
{
    return win::S_OK;
}

HRESULT CClient::Logon(BSTR Server, BSTR UserID, BSTR PassWord, const VARIANT& ChangePassword,
                       const VARIANT& NewPassword, std::int32_t* istat)
{
    return LogonAs(kStandardClient, Server, UserID, PassWord, ChangePassword, NewPassword, istat);
}

HRESULT CClient::LogonLanClient(BSTR ServerName, BSTR UserID, BSTR PassWord,
                                const VARIANT& ChangePassword, const VARIANT& NewPassword,
                                std::int32_t* istat)
{
    return LogonAs(kLanClient, ServerName, UserID, PassWord, ChangePassword, NewPassword, istat);
}

HRESULT CClient::LogonWebClient(BSTR ServerName, BSTR UserID, BSTR PassWord,
                                const VARIANT& ChangePassword, const VARIANT& NewPassword,
                                std::int32_t* istat)
{
    return LogonAs(kWebClient, ServerName, UserID, PassWord, ChangePassword, NewPassword, istat);
}

// Nothing of the Client's session state changes until Connect has returned, so a bad argument, an
// unknown server or a refused logon leaves the earlier session and its lists usable.
HRESULT CClient::LogonAs(int clientType, BSTR server, BSTR userId, BSTR password,
                         const VARIANT& changePassword, const VARIANT& newPassword,
                         std::int32_t* istat)
{
    // The status starts at kIstatOk here, unlike in the other members, so the success path never
    // writes it and each refusal that returns S_OK has to set it.
    return istatMember(CLSID_Client, istat, kIstatOk, [&]() -> HRESULT {
        const bool local = clientType != kWebClient;
        // LogonWebClient passes 2, so the server is sent 0 and the session is marked not local;
        // LogonLanClient passes 1, which is sent as it is and marked local.
        const int sentType = clientType == kWebClient ? kStandardClient : clientType;
        const std::string serverName = trimRight(ansiOf(server));
        bool change = false;
        std::string newText;
        if (win::FAILED(optionalBool(changePassword, change)) ||
            win::FAILED(optionalString(newPassword, newText)))
            return win::E_INVALIDARG;
        if (!LoadServerList()) return raise(kClient, kNoServersFound);
        // An unknown name is an ordinary answer here, S_OK with a failed status, whereas
        // ChannelConnect raises an error for it.
        const auto found = servers_->FindServer(serverName);
        if (found == servers_->end()) {
            *istat = kIstatFailed;
            return win::S_OK;
        }
        // A copy, because the cached list can be dropped by RemoveServer or AddRegistration while
        // the session and the getters still need the entry.
        auto entry = std::make_unique<CQuivServer>(*found);
        std::unique_ptr<CQuivClient> session;
        try {
            session = entry->Connect(ansiOf(userId), ansiOf(password), change, newText, sentType);
        } catch (const CQvIntException& e) {
            // The previous session, if any, stays.
            *istat = logonIstat(e.Code());
            return win::S_OK;
        }
        session->SetClientIsLocal(local ? 1 : 0);
        // Session and entry are replaced together: the address, name and port getters check only
        // the session before they read serverEntry_.
        session_ = std::move(session);
        serverEntry_ = std::move(entry);
        loggedOn_ = true;
        DiscardLists();
        // Makes put_ClientID refuse again if the session before this one came from ChannelConnect.
        channel_ = false;
        return win::S_OK;
    });
}

// The server list and its cursor are left alone: they come from the directory and not from the
// session, so a walk over the servers goes on across a logon.
void CClient::DiscardLists()
{
    // Calls discard on each list passed. A PagedList added to the class has to be named here too,
    // or its walk would continue under the new session with entries read for the old one.
    const auto discard = [](auto&... lists) { (lists.discard(), ...); };
    discard(groups_, profiles_, versions_, userIds_, indexDefs_, masterIndexes_, matches_,
            importProfiles_, groupInfos_, profileInfos_, userInfos_, importFiles_, archiveGroups_,
            departments_, securityGroupNames_, supervisorGroupNames_, securityFields_, fieldValues_,
            supervisedUsers_, indexInfos_, customMatches_);
    // Without this, a report-profile walk could still ask for pages on behalf of the user id set
    // under the earlier session.
    profileUser_.reset();
    masterData_.clear();
    masterDataCursor_ = 0;
    masterDataStarted_ = false;
}

HRESULT CClient::ChannelConnect(BSTR Server, BSTR UserID, std::int32_t* istat)
{
    return istatMember(CLSID_Client, istat, kIstatFailed, [&]() -> HRESULT {
        if (!LoadServerList()) return raise(kClient, kNoServersFound);
        const auto found = servers_->FindServer(ansiOf(Server));
        if (found == servers_->end()) return raise(kClient, kCannotFindServer);
        auto entry = std::make_unique<CQuivServer>(*found);
        // If this call throws, the assignment does not happen and the earlier session, entry and
        // lists all stay.
        session_ = entry->ConnectBypassLogon(ansiOf(UserID));
        serverEntry_ = std::move(entry);
        loggedOn_ = true;
        DiscardLists();
        channel_ = true;
        *istat = kIstatOk;
        return win::S_OK;
    });
}

// Keeps the rule that a cached list is never empty, which is why callers may index it after a true
// result without checking its size.
bool CClient::LoadServerList()
{
    if (!servers_) {
        servers_ = directory_.RetrieveServerList();
        // The cursor goes back to the first server with each load, as a position in an earlier
        // list means nothing in the new one.
        serverCursor_ = 0;
    }
    if (servers_->empty()) {
        // An empty result is not cached, so the next call asks the directory again.
        servers_.reset();
        return false;
    }
    return true;
}

HRESULT CClient::GetFirstServer(VARIANT* pServers, std::int32_t* istat)
{
    return istatMember(CLSID_Client, istat, kIstatFailed, [&]() -> HRESULT {
        if (!pServers) return win::E_POINTER;
        // An empty directory is an ordinary end, S_OK with the failed status; only registrations
        // that could not be read raise an error.
        if (!LoadServerList())
            return directory_.Unreadable() ? raise(kClient, kServerListUnreadable) : win::S_OK;
        serverCursor_ = 0;
        putString(pServers, (*servers_)[0].Name());
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CClient::GetNextServer(VARIANT* pServers, std::int32_t* istat)
{
    return istatMember(CLSID_Client, istat, kIstatFailed, [&]() -> HRESULT {
        if (!pServers) return win::E_POINTER;
        // With no cached list this call loads one and hands out its first server, so it also works
        // without a GetFirstServer before it.
        if (servers_) {
            // With three servers and the cursor at 2, 2 + 1 >= 3 ends the walk: the status stays
            // failed and the cursor stays put, so further calls give the same answer.
            if (serverCursor_ + 1 >= servers_->size()) return win::S_OK;
            ++serverCursor_;
        } else if (!LoadServerList()) {
            // Unlike GetFirstServer, an empty directory here is a failing call.
            return -1;
        }
        putString(pServers, (*servers_)[serverCursor_].Name());
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CClient::RemoveServer(BSTR bstrServerName, std::int32_t* pstat)
{
    return istatMember(CLSID_Client, pstat, kIstatFailed, [&]() -> HRESULT {
        if (directory_.DeleteServer(ansiOf(bstrServerName)) != 0) {
            // A walk in progress starts over: the next GetNextServer loads the list again and
            // hands out its first entry. When nothing was deleted, list and cursor stay.
            servers_.reset();
            *pstat = kIstatOk;
        }
        return win::S_OK;
    });
}

HRESULT CClient::GetServerInfo(BSTR bstrServerName, VARIANT* pvarServerInfo, std::int32_t* pstat)
{
    return istatMember(CLSID_Client, pstat, kIstatFailed, [&]() -> HRESULT {
        if (!pvarServerInfo) return win::E_POINTER;
        // Asks the directory and not the cached list, so neither the list nor the walk's cursor is
        // touched.
        const CQuivServer* entry = directory_.GetServer(ansiOf(bstrServerName));
        if (!entry) {
            // Empties the caller's VARIANT so that an object from an earlier call is not taken for
            // this server's.
            com::VariantClear(pvarServerInfo);
            // Registrations that could not be read hold no name: "not registered" would be
            // taken for a registration another program removed.
            if (directory_.Unreadable()) return raise(kClient, kServerListUnreadable);
            return win::S_OK;
        }
        auto info = com::makeObject<CServerInfo>();
        // The logon port goes before the report port here, the reverse of AddRegistration and
        // UpdateRegistration; mixing them up would still compile.
        info->Bind(com::ComPtr<CClient>(this), entry->Name(), entry->HostName(),
                   entry->LogonServerPort(), entry->ReportServerPort());
        const HRESULT hr = storeObject(pvarServerInfo, info.get());
        if (win::FAILED(hr)) return hr;
        *pstat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CClient::CreateServerInfo(VARIANT* pvarServerInfo, std::int32_t* pstat)
{
    return istatMember(CLSID_Client, pstat, kIstatFailed, [&]() -> HRESULT {
        if (!pvarServerInfo) return win::E_POINTER;
        auto info = com::makeObject<CServerInfo>();
        // Bound to this Client alone, with no name, host or ports, as there is no registration
        // behind it yet.
        info->Bind(com::ComPtr<CClient>(this));
        const HRESULT hr = storeObject(pvarServerInfo, info.get());
        if (win::FAILED(hr)) return hr;
        *pstat = kIstatOk;
        return win::S_OK;
    });
}

int CClient::AddRegistration(const std::string& name, const std::string& address,
                             std::int32_t reportServerPort, std::int32_t logonServerPort)
{
    if (directory_.AddServer(name, address, reportServerPort, logonServerPort) == 0) return 0;
    // Makes the next LoadServerList read the directory again, so that the new name can be found by
    // a logon.
    servers_.reset();
    return 1;
}

int CClient::UpdateRegistration(const std::string& name, const std::string& address,
                                std::int32_t reportServerPort, std::int32_t logonServerPort)
{
    return directory_.UpdateServer(name, address, reportServerPort, logonServerPort) != 0 ? 1 : 0;
}

HRESULT CClient::NeedSession() const
{
    return loggedOn_ && session_ ? win::S_OK : raise(kClient, kNotLoggedOn);
}

HRESULT CClient::NotThereOrRefused(const ClientCall& call) const
{
    return call.Unanswered() ? raise(kClient, cutWhere(kNotAnswered, call.Cut())) : win::S_OK;
}

// Dereferences the session unchecked, so callers must have passed NeedSession first, as
// ChangePassword and CatalogueMember do.
HRESULT CClient::StoreAnswered(const std::function<std::int32_t()>& store,
                               std::int32_t* istat) const
{
    return storeAnswer(kClient, *session_, store, istat);
}

HRESULT CClient::get_AuthorityLevel(std::int32_t* level)
{
    return SessionGet(level, [&] {
        *level = session_->AuthorityLevel();
        return win::S_OK;
    });
}

HRESULT CClient::get_LogonEnded(std::int32_t* pVal)
{
    return SessionGet(pVal, [&] {
        *pVal = session_->LogonEnded();
        return win::S_OK;
    });
}

// Answers 0 before a logon instead of raising "not logged on", so a script can ask at any time.
HRESULT CClient::IsConnected(std::int32_t* pVal)
{
    if (!pVal) return win::E_POINTER;
    *pVal = loggedOn_ && session_ && session_->Connected() ? 1 : 0;
    return win::S_OK;
}

HRESULT CClient::get_PassWord(BSTR* password)
{
    // The session's password is never handed out.
    return SessionGet(password, [&] { return newString(password, ""); });
}

HRESULT CClient::get_UserName(BSTR* userName)
{
    return SessionGet(userName, [&] { return newString(userName, session_->UserID()); });
}

HRESULT CClient::get_Department(BSTR* department)
{
    return SessionGet(department, [&] { return newString(department, session_->Department()); });
}

HRESULT CClient::get_ShowLogon(std::int32_t* showLogon)
{
    return SessionGet(showLogon, [&] {
        *showLogon = session_->ShowLogon();
        return win::S_OK;
    });
}

HRESULT CClient::get_ClientID(std::int32_t* clientId)
{
    return SessionGet(clientId, [&] {
        *clientId = static_cast<std::int32_t>(session_->ClientID());
        return win::S_OK;
    });
}

HRESULT CClient::put_ClientID(std::int32_t clientId)
{
    return com::guardedMember(CLSID_Client, [&]() -> HRESULT {
        if (const HRESULT hr = NeedSession(); win::FAILED(hr)) return hr;
        // A logon's client id is the one the server gave it.
        if (!channel_) return win::E_ACCESSDENIED;
        // The id is unsigned in the session but signed in the interface: a caller's -1 is stored
        // as 4294967295.
        session_->SetClientID(static_cast<std::uint32_t>(clientId));
        return win::S_OK;
    });
}

HRESULT CClient::get_ServerAddress(BSTR* address)
{
    // serverEntry_ needs no check of its own, because it is set along with each session.
    return SessionGet(address, [&] { return newString(address, serverEntry_->HostName()); });
}

HRESULT CClient::get_ServerName(BSTR* name)
{
    return SessionGet(name, [&] { return newString(name, serverEntry_->Name()); });
}

HRESULT CClient::get_LogonServerPort(std::int32_t* port)
{
    return SessionGet(port, [&] {
        *port = serverEntry_->LogonServerPort();
        return win::S_OK;
    });
}

HRESULT CClient::get_ReportServerPort(std::int32_t* port)
{
    return SessionGet(port, [&] {
        *port = serverEntry_->ReportServerPort();
        return win::S_OK;
    });
}

HRESULT CClient::ChangePassword(BSTR UserID, BSTR PassWord, BSTR NewPassword,
                                std::int32_t ReqChange, std::int32_t* istat)
{
    return istatMember(CLSID_Client, istat, kIstatFailed, [&]() -> HRESULT {
        if (const HRESULT hr = NeedSession(); win::FAILED(hr)) return hr;
        return StoreAnswered(
            [&] {
                return acceptedStatus(session_->ChangePassword(ansiOf(UserID), ansiOf(PassWord),
                                                               ansiOf(NewPassword), ReqChange));
            },
            istat);
    });
}

} // namespace qvlink
