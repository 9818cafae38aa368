#pragma once
// Whether a master index is still as a search window read it. Another user may delete the
// master index, or change its key fields, while its search, key browse or versions window is
// open; a search on the definition read earlier would then find nothing, or cut keys into
// fields they no longer have, without a word.
#include "desk/server/SearchMasterIndex.h"

#include <QString>

#include <optional>
#include <vector>

namespace desk {

class clsServer;

// The box that says what changed: the master index deleted (the server's list lacks it), or
// its key fields no longer those read. Nothing when it is as read, or when the server cannot
// be asked (the search itself then says what fails).
[[nodiscard]] std::optional<QString>
masterIndexGoneOrChanged(const clsServer& server, const QString& name,
                         const std::vector<MasterIndexField>& fieldsRead);

} // namespace desk
