/*
 * Holds the program's version block, its numbers taken from build macros.
 */
#include "desk/common/VersionBlock.h"

namespace desk {

const VersionBlock& ProgramVersion()
{
    // Built once, on the first call; the returned reference stays valid until the program's
    // statics are destroyed.
    static const VersionBlock block{
        QStringLiteral("Quivra Client"),
        QStringLiteral("Quivra desktop client"),
        QStringLiteral("Copyright \u00a9 Velmora. All rights reserved."),
        QStringLiteral("Browses, searches, prints and administers the reports of Quivra servers."),
        QVDESK_VERSION_MAJOR,
        QVDESK_VERSION_MINOR,
        QVDESK_VERSION_PATCH,
    };
    return block;
}

} // namespace desk
