/*
 * Keeps one server connection for the program and answers questions about it. Logon takes the
 * connection from the logon dialog, while ChannelConnection creates a client, connects it over a
 * channel and opens one report version on it; both replace ServerConnection_, which the getters
 * then read. Without a logon, or when the call to the server fails, a getter returns an empty
 * string or 0, so callers cannot tell these cases from a value that is really empty or 0.
 */
#include "desk/common/clsServer.h"

#include "qvlink/automation/FieldRooms.h"

#include "desk/common/AutomationText.h"
#include "desk/common/CreateObject.h"
#include "desk/common/LogonOpeners.h"
#include "desk/common/ProgramValues.h"
#include "platform/ui/MessageBox.h"

namespace desk {

QString clsServer::userID() const
{
    com::Bstr name;
    if (!LoggedOn() || win::FAILED(ServerConnection_->get_UserName(name.out()))) return {};
    return fromBstr(name);
}

// A failed read gives 0, not the user's level 3, so 0 means that no level is known. A level that
// fits 16 bits is returned unchanged.
std::int16_t clsServer::AuthorityLevel() const
{
    std::int32_t level = 0;
    if (!LoggedOn() || win::FAILED(ServerConnection_->get_AuthorityLevel(&level))) return 0;
    // A level beyond what the program keeps would wrap into another one (65537 into the
    // system administrator's 1): it counts as a user's.
    constexpr std::int16_t kUserLevel = 3;
    return qvlink::narrowed<std::int16_t>(level).value_or(kUserLevel);
}

QString clsServer::Department() const
{
    com::Bstr department;
    if (!LoggedOn() || win::FAILED(ServerConnection_->get_Department(department.out()))) return {};
    return fromBstr(department);
}

QString clsServer::Address() const
{
    com::Bstr address;
    if (!LoggedOn() || win::FAILED(ServerConnection_->get_ServerAddress(address.out()))) return {};
    return fromBstr(address);
}

std::int32_t clsServer::LogonPort() const
{
    std::int32_t port = 0;
    if (!LoggedOn() || win::FAILED(ServerConnection_->get_LogonServerPort(&port))) return 0;
    return port;
}

std::int32_t clsServer::RSPort() const
{
    std::int32_t port = 0;
    if (!LoggedOn() || win::FAILED(ServerConnection_->get_ReportServerPort(&port))) return 0;
    return port;
}

// Whatever the dialog returns replaces the former connection, so a logon that fails does not bring
// the old one back.
bool clsServer::Logon(const QString& userId)
{
    ServerConnection_ = logonDialog()(SubMain::Program().MainWindow, Name_, userId);
    return LoggedOn();
}

// Returns 0 once the report is open. With -1, -2 and -3 the user has already seen a message box;
// -4 shows none and leaves its text in ChannelError_, which is empty after every other result.
std::int16_t clsServer::ChannelConnection(const QString& serverName, const QString& userId,
                                          std::int32_t /*level*/, std::int32_t version,
                                          const QString& profileName, std::int32_t clientId)
{
    ChannelError_.clear();
    ServerConnection_.reset();
    auto failed = [this](const QString& description) {
        ServerConnection_.reset();
        ChannelError_ = description;
        return std::int16_t{-4};
    };
    if (const auto error = CreateClient(ServerConnection_)) return failed(error->Description);

    std::int32_t istat = 0;
    if (win::FAILED(ServerConnection_->ChannelConnect(toBstr(serverName).get(),
                                                      toBstr(userId).get(), &istat)))
        return failed(lastErrorDescription());
    if (istat != 0) {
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
    if (win::FAILED(ServerConnection_->put_ClientID(clientId)))
        return failed(lastErrorDescription());

    com::Variant report;
    // Set back from the 0 of the successful connect, so that an OpenReport that leaves the status
    // unwritten counts as failed.
    istat = -1;
    if (win::FAILED(
            ServerConnection_->OpenReport(toBstr(profileName).get(), version, &report, &istat)))
        return failed(lastErrorDescription());
    // The status alone is not enough: the variant must also hold an object that is not null. The
    // connection is kept here, unlike at the earlier failures.
    if (istat < 0 || report.vt != com::VT_DISPATCH || !report.pdispVal) {
        ui::MsgBox(QStringLiteral("Error opening Report"));
        return -3;
    }
    ChannelReportVersion_ = com::ComPtr<com::IDispatch>(report.pdispVal);
    return 0;
}

} // namespace desk
