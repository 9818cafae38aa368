#include "qvlink/core/session/CQuivClient.h"

#include "qvlink/core/session/CQvIntException.h"
#include "qvlink/core/session/LogonRequests.h"

#include <utility>

namespace qvlink {

namespace {

constexpr std::size_t kLogonReplySize = 31;
// The logon refusals that a server also gives a later request of a logon it has ended.
constexpr std::uint16_t kUserDisabledStatus = 55;
constexpr std::uint16_t kOutsideDatesStatus = 56;

// A user id too long for its field names no user of the server: the logon fails as for an
// unknown user, without a request.
constexpr std::uint16_t kUserIdDoesNotFit = 0xFFFF;

// Shown in place of the password of a session that did not log on; never sent.
constexpr std::string_view kPlaceholderPassword = "********";

struct StatusCode {
    std::uint16_t status;
    std::int32_t code;
};

constexpr StatusCode kLogonRefusals[] = {
    {kTransportFailureStatus, kLogonUnexpected},
    {42, 8},
    {44, 9},
    {48, 10}, // the password has expired
    {50, 11}, // the new password breaks the rules
    {51, 12},
    {kUserDisabledStatus, 14}, // the user id is disabled
    {kOutsideDatesStatus, 15}, // outside the dates the user id is active
};

} // namespace

std::int32_t logonFailureCode(std::uint16_t status)
{
    for (const auto& entry : kLogonRefusals)
        if (entry.status == status) return entry.code;
    return kLogonInvalidUser;
}

void noteLogonEnded(const LogonEndedNote& note, std::uint16_t status)
{
    if (note && *note == 0 && (status == kUserDisabledStatus || status == kOutsideDatesStatus))
        *note = logonFailureCode(status);
}

CAuthorityLevel CQuivClient::AuthorityLevel(char level)
{
    switch (level) {
    case '1': return 1;
    case '2': return 2;
    case '3': return 3;
    default: return 0;
    }
}

CQuivClient::CQuivClient(std::string userId, std::string password, const CQuivServer& server,
                         bool change, std::string newPassword, int clientType)
    : userId_(std::move(userId)), password_(std::move(password)),
      newPassword_(std::move(newPassword)), change_(change), server_(server)
{
    if (const SocketStatus connected = ConnectToLogonServer(); !connected)
        throw CQvIntException(kLogonConnectFailed, connected.error());
    if (const std::uint16_t status = Logon(clientType); status != 0) {
        socket_.Close();
        throw CQvIntException(logonFailureCode(status), 0);
    }
}

CQuivClient::CQuivClient(std::string userId, const CQuivServer& server)
    : userId_(std::move(userId)), password_(kPlaceholderPassword), authority_(3), server_(server)
{
}

CQuivClient::~CQuivClient() = default;

SocketStatus CQuivClient::ConnectToLogonServer()
{
    return socket_.ConnectTo(server_.HostName(), server_.LogonServerPort());
}

std::uint16_t CQuivClient::Logon(int clientType)
{
    const auto payload = logonop::logon(userId_, password_, change_, newPassword_, clientType);
    if (!payload) return kUserIdDoesNotFit;

    IPC_RS_PACKET reply;
    const std::uint16_t status = Request(IPC_RQ_PACKET32(logonop::kLogon, *payload), reply);
    if (status != 0) return status;

    // An accepted reply must still carry a whole logon answer with a real client id and a
    // known authority level; anything else is refused as an unexpected reply rather than
    // taken for a logon.
    WireReader r = reply.Reader();
    r.require(0, kLogonReplySize);
    const std::uint32_t clientId = r.u32(4);
    const CAuthorityLevel level = AuthorityLevel(r.ch(8));
    std::string department = r.text(9, 21);
    const bool showLogon = r.u8(30) == 1;
    if (!r.ok() || clientId == 0 || level == 0) return kTransportFailureStatus;

    clientId_ = clientId;
    authority_ = level;
    department_ = std::move(department);
    showLogon_ = showLogon ? 1 : 0;
    return 0;
}

int CQuivClient::ChangePassword(const std::string& userId, const std::string& oldPassword,
                                const std::string& newPassword, int changeRequired)
{
    // A user id cut to its field would change another user's password.
    const auto payload = logonop::changePassword(userId, oldPassword, newPassword, changeRequired);
    if (!payload) return 0;

    IPC_RS_PACKET reply;
    if (Request(IPC_RQ_PACKET32(logonop::kChangePassword, *payload), reply) != 0) return 0;
    if (userId == userId_) password_ = newPassword;
    return 1;
}

void CQuivClient::NoteTried()
{
    ++requestsTried_;
    lastUnsent_ = !socket_.IsOpen();
}

SocketStatus CQuivClient::Transact(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply)
{
    NoteTried();
    return NoteEndingRefusal(request, socket_.TransactMsg(request, reply, state_, progress_, 0),
                             reply);
}

SocketStatus CQuivClient::Transact(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply,
                                   std::size_t size)
{
    NoteTried();
    return NoteEndingRefusal(
        request, socket_.TransactMsg(request, reply, size, state_, progress_, 0), reply);
}

SocketStatus CQuivClient::NoteEndingRefusal(const IPC_RQ_PACKET32& request, SocketStatus received,
                                            const IPC_RS_PACKET& reply)
{
    // Every request of the session passes here, so that whichever the user makes first after
    // the server ended the logon can say so; only the two refusals that end a logon count.
    const std::uint16_t status = ReplyStatus(request.Opcode(), received, reply);
    // Whether it was answered is kept too, for the requests that do not go through Request
    // (the uploads and the ones answered twice).
    lastStatus_ = status;
    noteLogonEnded(logonEnded_, status);
    return received;
}

std::uint16_t CQuivClient::Request(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply)
{
    lastStatus_ = ReplyStatus(request.Opcode(), Transact(request, reply), reply);
    return lastStatus_;
}

std::int32_t CQuivClient::GetSecurityArrayVal(int n) const
{
    return ValidIndex(n) ? security_[static_cast<std::size_t>(n)] : 0;
}

void CQuivClient::SetSecurityArrayVal(int n, std::int32_t value)
{
    if (ValidIndex(n)) security_[static_cast<std::size_t>(n)] = value;
}

void CQuivClient::SetRemoteSecurityArrayVal(int n, std::int32_t value)
{
    if (ValidIndex(n)) remoteSecurity_[static_cast<std::size_t>(n)] = value;
}

} // namespace qvlink
