#pragma once
// One logged-on session with one Quivra server. Constructing it connects to the server's
// logon port and logs the user on; destroying it closes that connection (there is no
// logoff request). Every request of the session is one transaction on its connection.
#include "core/CQuivClientSocket.h"
#include "core/CQuivServer.h"
#include "core/CRequestState.h"
#include "core/ReplyPacket.h"
#include "core/RequestPackets.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qvlink {

class CQuivReport;

// 1 system administrator, 2 department administrator, 3 user; 0 before logon.
using CAuthorityLevel = std::int32_t;

inline constexpr std::uint8_t kLogonOpcode = 202;
inline constexpr std::uint8_t kChangePasswordOpcode = 'r';

// Codes of CQvIntException raised by the session constructor.
inline constexpr std::int32_t kLogonConnectFailed = 3;
inline constexpr std::int32_t kLogonUnexpected = 6;
inline constexpr std::int32_t kLogonInvalidUser = 7;

// The code a refused logon raises for the server's status (3 and transport failures: 6;
// statuses the table does not name: 7).
std::int32_t logonFailureCode(std::uint16_t status);

class CQuivClient {
public:
    static constexpr std::size_t kSecurityValues = 37;

    // Connects to the server's logon port and logs on; throws CQvIntException on failure
    // (code 3 with the Windows Sockets error when the connection fails, codes 6 to 15 by
    // the server's status when the logon is refused).
    CQuivClient(std::string userId, std::string password, const CQuivServer& server, bool change,
                std::string newPassword, int clientType);
    // A session that neither connects nor logs on: it carries the user id, a placeholder
    // password that is never sent, client id 0 and the lowest authority level. Its one
    // working operation is OpenReport with a client id the caller obtained from a logon
    // made elsewhere (SetClientID); every other request fails as a transport failure.
    CQuivClient(std::string userId, const CQuivServer& server);
    virtual ~CQuivClient();
    CQuivClient(const CQuivClient&) = delete;
    CQuivClient& operator=(const CQuivClient&) = delete;

    static CAuthorityLevel AuthorityLevel(char level);

    std::string UserID() const { return userId_; }
    std::string Password() const { return password_; }
    std::string Department() const { return department_; }
    CAuthorityLevel AuthorityLevel() const { return authority_; }
    std::uint32_t ClientID() const { return clientId_; }
    void SetClientID(std::uint32_t id) { clientId_ = id; }
    int ShowLogon() const { return showLogon_; }
    const CQuivServer& Server() const { return server_; }

    // Element n (0 to 36) of the local and remote command security values; outside that
    // range nothing is stored and 0 is read.
    std::int32_t GetSecurityArrayVal(int n) const;
    void SetSecurityArrayVal(int n, std::int32_t value);
    void SetRemoteSecurityArrayVal(int n, std::int32_t value);

    // 1 for a logon as a local-network client, 0 for a web client; handed to every report
    // the session opens.
    int ClientIsLocal() const { return clientIsLocal_; }
    void SetClientIsLocal(int local) { clientIsLocal_ = local; }

    // 1 when the server accepted the change, else 0. Changing the session's own user id
    // makes the new password the session's.
    int ChangePassword(const std::string& userId, const std::string& oldPassword,
                       const std::string& newPassword, int changeRequired);

    // A new report connection for version `version` of `profile`, presenting this
    // session's client id at the server's report-server port; CQvIntException from the
    // report's constructor passes to the caller. Defined with CQuivReport.
    std::unique_ptr<CQuivReport> OpenReport(const std::string& profile, std::uint32_t version,
                                            int flag, const ProgressFn& progress);

protected:
    // One request on the logon connection: the transaction's byte count, or -1.
    int Transact(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply);
    // The same with long-frame replies of at most `size` bytes (downloads).
    int Transact(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply, std::size_t size);
    // 0 when the final reply to the request accepts it, 3 for a transport failure, else
    // the server's status.
    std::uint16_t Request(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply);
    CQuivClientSocket& Socket() { return socket_; }
    CRequestState& State() { return state_; }
    const ProgressFn& Progress() const { return progress_; }

private:
    int ConnectToLogonServer();
    std::uint16_t Logon(int clientType);
    static bool ValidIndex(int n) { return n >= 0 && n < static_cast<int>(kSecurityValues); }

    std::uint32_t clientId_ = 0;
    std::string userId_;
    std::string password_;
    std::string newPassword_;
    std::string department_;
    bool change_ = false;
    CAuthorityLevel authority_ = 0;
    int showLogon_ = 0;
    // A copy of the registration: the session does not depend on the list it came from.
    CQuivServer server_;
    CRequestState state_;
    CQuivClientSocket socket_;
    ProgressFn progress_;
    std::array<std::int32_t, kSecurityValues> security_{};
    std::array<std::int32_t, kSecurityValues> remoteSecurity_{};
    int clientIsLocal_ = 0;
};

} // namespace qvlink
