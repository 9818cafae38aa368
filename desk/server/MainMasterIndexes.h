#pragma once
// What the main window's index commands ask of the logon: a new master index definition or
// the one of a name, handed to the definition editor, and the script of the user's custom
// index.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <memory>

class QWidget;

namespace desk {

class clsServer;

// A new, empty definition; the call's result with the definition it handed (none when it
// handed no definition).
[[nodiscard]] ServerValue<MasterIndexDefHandle> newMasterIndexDefinition(const clsServer& server);
// The definition of that name.
[[nodiscard]] ServerValue<MasterIndexDefHandle> masterIndexDefinition(const clsServer& server,
                                                                      const QString& name);

// The script of the custom index of that id.
[[nodiscard]] ServerValue<QString> customIndexScript(const clsServer& server, std::int32_t id);

} // namespace desk
