#pragma once
// One registered server as QvDesk sees it, with the user's logon on it: it is logged on
// exactly while it holds the logon's IClient. Every window that works on a server is
// handed one of these and reaches the server only through ServerConnection.
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>

namespace desk {

class clsServer {
public:
    clsServer();
    ~clsServer();
    clsServer(const clsServer&);
    clsServer& operator=(const clsServer&);
    clsServer(clsServer&&) noexcept;
    clsServer& operator=(clsServer&&) noexcept;

    const QString& Name() const { return Name_; }
    void setName(const QString& name) { Name_ = name; }

    qvlink::IClient* ServerConnection() const { return ServerConnection_.get(); }
    // Takes the connection of a logon that succeeded; null logs off.
    void setServerConnection(com::ComPtr<qvlink::IClient> connection);

    [[nodiscard]] bool LoggedOn() const { return static_cast<bool>(ServerConnection_); }
    // The logged-on user's id, level and department; "", 0 and "" while logged off, without
    // asking the client library.
    [[nodiscard]] QString userID() const;
    [[nodiscard]] std::int16_t AuthorityLevel() const;
    [[nodiscard]] QString Department() const;

    // The registration the logon went to. They ask the connection; logged off they give
    // "" and 0 (no caller asks them then).
    [[nodiscard]] QString Address() const;
    [[nodiscard]] std::int32_t LogonPort() const;
    [[nodiscard]] std::int32_t RSPort() const;

    // Shows the logon dialog offering the user id, modal over the main window, and keeps
    // the connection it returns: nothing after Cancel, also when logged on before. True
    // when logged on afterwards.
    bool Logon(const QString& userId);
    // Lets go of the logon; the Client closes its connection with its last reference.
    void Logoff();

    // Opens a report version over a further channel of a logon the user holds under
    // `clientId`: 0, or -1 / -2 the channel was refused (the new Client is let go, so the
    // server does not read as logged on), -3 the version did not open, -4 the client
    // library failed as a call (its description in ChannelError). `level` is not used.
    [[nodiscard]] std::int16_t ChannelConnection(const QString& serverName, const QString& userId,
                                                 std::int32_t level, std::int32_t version,
                                                 const QString& profileName, std::int32_t clientId);
    com::IDispatch* ChannelReportVersion() const { return ChannelReportVersion_.get(); }
    const QString& ChannelError() const { return ChannelError_; }

private:
    QString Name_;
    com::ComPtr<qvlink::IClient> ServerConnection_;
    com::ComPtr<com::IDispatch> ChannelReportVersion_;
    QString ChannelError_;
};

} // namespace desk
