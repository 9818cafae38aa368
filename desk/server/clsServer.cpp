/*
 * Holds one client connection and answers the session's user, authority, department, address and
 * ports by reading them from it on each call. The connection is handed in, taken from the logon
 * dialog, or made by ChannelConnection, which also opens one report version and keeps it. The
 * property reads are lenient, giving an empty or zero value when logged off or when a read fails,
 * while ChannelConnection tells its failures apart by return code.
 */
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

#include "qvlink/automation/FieldWidths.h"

#include "desk/common/LogonOpeners.h"
#include "desk/common/ProgramValues.h"
#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/server/ServerCall.h"
#include "platform/ui/MessageBox.h"

#include <type_traits>

namespace desk {

clsServer::clsServer() = default;
clsServer::~clsServer() = default;
clsServer::clsServer(const clsServer&) = default;
clsServer& clsServer::operator=(const clsServer&) = default;
clsServer::clsServer(clsServer&&) noexcept = default;
clsServer& clsServer::operator=(clsServer&&) noexcept = default;

void clsServer::setServerConnection(com::ComPtr<qvlink::IClient> connection)
{
    ServerConnection_ = std::move(connection);
}

// Makes no call on the client: it only lets go of the reference held here.
void clsServer::Logoff()
{
    ServerConnection_.reset();
}

namespace {

// A value of the logon the session holds in memory: what a property that could not be read
// shows is the value of no logon.
template <class I, class T, class V>
auto readOr(const com::ComPtr<I>& object, win::HRESULT (I::*get)(T*), V fallback)
{
    const auto value = serverRead(object, get);
    using Value = std::remove_cvref_t<decltype(value.value())>;
    // Value is the read's type without reference or const, so both branches have one type and a
    // copy is returned, not a reference into the local result.
    return value.answered() ? value.value() : Value(fallback);
}

} // namespace

QString clsServer::userID() const
{
    return LoggedOn() ? readOr(ServerConnection_, &qvlink::IClient::get_UserName, QString())
                      : QString();
}

// Logged off and a failed read both give 0. A level that does not fit 16 bits gives 3: 40000 is
// answered as 3, not as the negative number a plain cast would make.
std::int16_t clsServer::AuthorityLevel() const
{
    if (!LoggedOn()) return 0;
    // A level beyond what the program keeps would wrap into another one (65537 into the
    // system administrator's 1): it counts as a user's.
    constexpr std::int16_t kUserLevel = 3;
    const std::int32_t level =
        readOr(ServerConnection_, &qvlink::IClient::get_AuthorityLevel, std::int32_t{0});
    return qvlink::narrowed<std::int16_t>(level).value_or(kUserLevel);
}

QString clsServer::Department() const
{
    return LoggedOn() ? readOr(ServerConnection_, &qvlink::IClient::get_Department, QString())
                      : QString();
}

QString clsServer::Address() const
{
    return LoggedOn() ? readOr(ServerConnection_, &qvlink::IClient::get_ServerAddress, QString())
                      : QString();
}

std::int32_t clsServer::LogonPort() const
{
    return LoggedOn() ? readOr(ServerConnection_, &qvlink::IClient::get_LogonServerPort, 0) : 0;
}

std::int32_t clsServer::RSPort() const
{
    return LoggedOn() ? readOr(ServerConnection_, &qvlink::IClient::get_ReportServerPort, 0) : 0;
}

// Whatever connection the dialog's result holds replaces the present one, even an empty one, so an
// earlier logon does not outlive this call.
bool clsServer::Logon(const QString& userId)
{
    ServerConnection_ =
        logonDialog()(SubMain::Program().MainWindow, Name_, userId).ServerConnection_;
    return LoggedOn();
}

// Returns 0 once the report is open, -1 or -2 when the channel is refused, -3 when the report does
// not open, and -4 when the client cannot be made or a call on it fails.
std::int16_t clsServer::ChannelConnection(const QString& serverName, const QString& userId,
                                          std::int32_t /*level*/, std::int32_t version,
                                          const QString& profileName, std::int32_t clientId)
{
    ChannelError_.clear();
    ServerConnection_.reset();
    // The -4 path shows no box: the description is left in ChannelError_ for the caller, whereas
    // the other failures tell the user directly and leave that text empty.
    auto failed = [this](const QString& description) {
        ServerConnection_.reset();
        ChannelError_ = description;
        return std::int16_t{-4};
    };
    if (const auto error = CreateClient(ServerConnection_)) return failed(error->Description);

    const ServerResult connected = serverCall(ServerConnection_, &qvlink::IClient::ChannelConnect,
                                              toBstr(serverName).get(), toBstr(userId).get());
    if (win::FAILED(connected.hr())) return failed(connected.description());
    // The call itself went through here, so a nonzero status is the server's own refusal. Status
    // -1 returns -1; any other, such as 5, is shown as "rc = 5" and returns -2.
    if (const std::int32_t istat = connected.istat(); istat != 0) {
        // A refused channel leaves no logon behind.
        ServerConnection_.reset();
        if (istat == -1) {
            ui::MsgBox(QStringLiteral("ChannelConnect error"));
            return -1;
        }
        ui::MsgBox(QStringLiteral("Unexpected ChannelConnect error, rc = ") +
                       QString::number(istat),
                   ui::vbExclamation, QStringLiteral("Error"));
        return -2;
    }
    // The client number is set after the channel connects and before the report is opened; if it
    // cannot be set, no report is asked for.
    if (const ServerResult put =
            serverInvoke(ServerConnection_, &qvlink::IClient::put_ClientID, clientId);
        !put.answered())
        return failed(put.description());

    com::Variant report;
    const ServerResult opened = serverCall(ServerConnection_, &qvlink::IClient::OpenReport,
                                           toBstr(profileName).get(), version, &report);
    if (win::FAILED(opened.hr())) return failed(opened.description());
    // Only a negative status is a refusal; zero or above still needs an object. The variant's type
    // is checked before pdispVal is read, because that member shares its storage with the other
    // kinds of value.
    if (opened.istat() < 0 || report.vt != com::VT_DISPATCH || !report.pdispVal) {
        ui::MsgBox(QStringLiteral("Error opening Report"));
        return -3;
    }
    ChannelReportVersion_ = com::ComPtr<com::IDispatch>(report.pdispVal);
    return 0;
}

} // namespace desk
