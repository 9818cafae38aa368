#pragma once
// The report window's page notes through the gateway: whether the version has any, a page's
// note, its deletion, and the page made the version's current one again.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>

namespace desk {

class clsServer;

// The number of the first page that holds a note (0 when it names none it can give). The
// server answers NotFoundOrRefused when no page holds one.
[[nodiscard]] ServerValue<std::int32_t> firstNotedPage(const ReportVersionHandle& version);
// The page's note; NotFoundOrRefused for a page without one. A note that does not come as text
// is no answer.
[[nodiscard]] ServerValue<QString> pageNote(const ReportPageHandle& page);
// Deletes the page's note over the logon's connection (a store action: see StoreAction.h).
[[nodiscard]] ServerResult deletePageNote(const clsServer* logon, const ReportPageHandle& page);
// Makes the page the version's current one; the page object is not kept.
[[nodiscard]] ServerResult makePageCurrent(const ReportVersionHandle& version, std::int32_t page);

} // namespace desk
