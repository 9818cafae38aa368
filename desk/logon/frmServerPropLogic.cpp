/*
 * Turns one server into the texts of the properties dialog. The registration listed by the client
 * library supplies address and ports first; if the user is logged on, the live logon's values
 * replace them and the user's rows are filled.
 */
#include "desk/logon/frmServerPropLogic.h"

#include "desk/server/LogonRegistrations.h"
#include "desk/server/clsServer.h"

namespace desk {

// Level 2 gives "Department Admin"; level 4 or -1 gives nothing, not "Unknown", which belongs to
// 0.
std::optional<QString> frmServerPropLogic::authorityName(std::int32_t level)
{
    switch (level) {
    case 0: return QStringLiteral("Unknown");
    case 1: return QStringLiteral("Super Admin");
    case 2: return QStringLiteral("Department Admin");
    case 3: return QStringLiteral("User");
    default: return std::nullopt;
    }
}

std::optional<ui::MessageBoxRequest>
frmServerPropLogic::setServer(const std::shared_ptr<clsServer>& server)
{
    *this = frmServerPropLogic();
    // Everything was cleared just before, so a null server leaves empty rows and nothing from an
    // earlier call.
    if (!server) return std::nullopt;
    ServerName_ = server->Name();
    {
        // The enclosing block lets the list and the handle go before the logon is looked at.
        const std::optional<RegistrationList> list = RegistrationList::read();
        if (!list)
            return ui::MessageBoxRequest{QStringLiteral("QvBase is nothing"), ui::vbCritical,
                                         QStringLiteral("Server Retrieve Error")};
        ServerInfoHandle info;
        if (const auto found = list->registration(ServerName_); found.answered())
            info = found.value();
        // A registration that is no longer listed leaves the address and ports empty.
        if (info) {
            // Each value is read on its own: one that fails leaves its row empty and the others
            // still appear.
            if (const auto address = registrationAddress(info); address.answered())
                IPAddress_ = address.value();
            if (const auto port = registrationReportPort(info); port.answered())
                RSPort_ = QString::number(port.value());
            if (const auto port = registrationLogonPort(info); port.answered())
                LgnPort_ = QString::number(port.value());
        }
    }
    // Read once and kept, so that the status text and the visibility of the user's rows agree.
    loggedOn_ = server->LoggedOn();
    if (!loggedOn_) {
        Status_ = QStringLiteral("Logged Off");
        return std::nullopt;
    }
    Status_ = QStringLiteral("Logged On");
    // The logon keeps the address and ports it went to, whatever Update Server has stored
    // since: the rows show what it uses.
    IPAddress_ = server->Address();
    LgnPort_ = QString::number(server->LogonPort());
    RSPort_ = QString::number(server->RSPort());
    userID_ = server->userID();
    Department_ = server->Department();
    Authority_ = authorityName(server->AuthorityLevel());
    return std::nullopt;
}

} // namespace desk
