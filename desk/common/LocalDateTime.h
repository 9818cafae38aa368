#pragma once
// A date and time as the user's locale writes one by default: the short date, a blank and
// the long time. A locale's long time may name the time zone, which such a text never
// carries: the time is written without it.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace desk {

[[nodiscard]] QString dateAndLongTime(const QLocale& locale, const QDateTime& when);

} // namespace desk
