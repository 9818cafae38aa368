#pragma once
// The server pads the names it lists and holds with blanks at the end: those are no part of
// the name, so a name is compared, shown and stored without them. Blanks before a name are
// its own and stay.
#include <QString>

namespace desk {

[[nodiscard]] inline QString bareName(QString name)
{
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

} // namespace desk
