#pragma once
// The logon family's dialogs that other windows open (installed by desk/app).
#include "desk/common/Opener.h"

#include <QString>

#include <memory>

class QWidget;

namespace desk {

class clsServer;
class ServerCollection;

// The logon dialog for `serverName`, modal over `owner`, offering `userId`: the logon, logged
// on when it succeeded, logged off after Cancel.
Opener<clsServer(QWidget* owner, const QString& serverName, const QString& userId)>& logonDialog();

// Server registration, modal over `owner`: adds one when `serverName` is "", else updates
// that one; `servers` are the registered servers, for the duplicate check.
Opener<void(QWidget* owner, const QString& serverName, const ServerCollection& servers)>&
registerServerDialog();

// The read-only properties of one server and of the user's logon on it.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server)>& serverPropertiesDialog();

// The logon policy of the server, modal over `owner`; it saves or discards on its own.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server)>& logonDefaultsDialog();

} // namespace desk
