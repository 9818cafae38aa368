/*
 * Puts the caller's command into the message, so "Save" gives "Save again once the picture is
 * complete."
 */
#include "desk/common/ProfilePictureChanged.h"

namespace desk {

QString profilePictureChangedText(const QString& again)
{
    return QStringLiteral("The form overlay picture changed while it was being sent, so nothing "
                          "was stored. ") +
           again + QStringLiteral(" again once the picture is complete.");
}

} // namespace desk
