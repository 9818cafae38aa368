/*
 * Reads a catalogue record's file size; a failed read and a size of 0 both come back as 0.
 */
#include "desk/server/VersionSizeRead.h"

#include "desk/server/ServerCall.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

VersionSize versionSizeOf(qvlink::IReportCatalog& catalog)
{
    const auto size = serverRead(catalog, &qvlink::IReportCatalog::get_FileSize);
    return size.answered() ? static_cast<VersionSize>(size.value()) : 0;
}

} // namespace desk
