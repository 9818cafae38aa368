#pragma once
// The criteria of a search as the search windows build and read them: a collection made
// through the logon, through a report version or as QvLink's own class, each criterion read
// or added whole. A criterion read or added in part would show, keep or search for what
// nobody entered, so either fails as a whole and the window says so.
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

// One criterion as the collection holds it: field number, operator, connector and value.

// A new, empty collection of QvLink's own class, made directly (not through a connection);
// nothing when it cannot be made.
[[nodiscard]] SearchCriteriaCollectionHandle newSearchCriteria();
// A new, empty collection made through the logon's connection; a failed call, or a call that
// handed no collection, holds none. No logon holds none either.
[[nodiscard]] ServerValue<SearchCriteriaCollectionHandle>
logonSearchCriteria(const clsServer* server);
// A new, empty collection made through a report version's connection.
[[nodiscard]] ServerValue<SearchCriteriaCollectionHandle>
versionSearchCriteria(const ReportVersionHandle& version);

} // namespace desk
