#pragma once
// What a report profile's Add or Update refused because its form overlay picture changed
// while it was sent (another program still writing it) tells the user: nothing was stored,
// and the same command once the picture is complete stores it. Said by the report window's
// save and by the profile copy, the two stores of a report profile.
#include <QString>

namespace desk {

// `again` is the command to use again ("Save", "Copy").
[[nodiscard]] QString profilePictureChangedText(const QString& again);

} // namespace desk
