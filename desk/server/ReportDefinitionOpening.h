#pragma once
// The report profile a definition window works on, fetched through the logon: a new one, or
// the one of that name the server holds.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

namespace desk {

class clsServer;

// `name` "" makes a new profile. The result of the call that fetched it; an empty handle when
// the call did not hand out a profile (also when it was answered).
[[nodiscard]] ServerValue<ReportProfileHandle> profileToDefine(const clsServer& logon,
                                                               const QString& name);

} // namespace desk
