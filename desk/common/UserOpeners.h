#pragma once
// The user family's dialogs that other windows open (installed by desk/app).
#include "desk/common/Opener.h"

#include <QString>

#include <memory>

class QWidget;

namespace desk {

class clsServer;

// The read-only properties of the user of that id, modal over `owner`.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& userId)>&
userPropertiesDialog();

} // namespace desk
