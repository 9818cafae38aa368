#pragma once
// One registered server as QvDesk sees it, with the user's logon on it: it is logged on
// exactly while it holds the logon's IClient. Every window that works on a server is
// handed one of these and reaches the server only through ServerConnection.
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>

namespace desk {

class clsServer {
public:
    const QString& Name() const { return Name_; }
    void setName(const QString& name) { Name_ = name; }

    qvlink::IClient* ServerConnection() const { return ServerConnection_.get(); }
    // Takes the connection of a logon that succeeded; null logs off.
    void setServerConnection(com::ComPtr<qvlink::IClient> connection)
    {
        ServerConnection_ = std::move(connection);
    }

    [[nodiscard]] bool LoggedOn() const { return static_cast<bool>(ServerConnection_); }
    // The logged-on user's id, level and department; "", 0 and "" while logged off, without
    // asking the client library.
    [[nodiscard]] QString userID() const;
    [[nodiscard]] std::int16_t AuthorityLevel() const;
    [[nodiscard]] QString Department() const;

    // Lets go of the logon; the Client closes its connection with its last reference.
    void Logoff() { ServerConnection_.reset(); }

private:
    QString Name_;
    com::ComPtr<qvlink::IClient> ServerConnection_;
};

} // namespace desk
