#pragma once
// A date and time as the user's locale writes one by default: the short date, a blank and
// the long time. A locale's long time may name the time zone, which such a text never
// carries: the time is written without it, and without the brackets or comma that set the
// zone apart.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace desk {

[[nodiscard]] QString dateAndLongTime(const QLocale& locale, const QDateTime& when);

// The same for a text kept in Windows-1252 and read back by people under other locales: a
// date the code page cannot hold as the locale writes it is written as yyyy-MM-dd; a time
// it cannot hold, or that the locale writes with more than digits, separators and a morning
// or afternoon mark (a literal letter, a piece of the zone left), as a 24-hour HH:mm:ss.
[[nodiscard]] QString ansiDateAndLongTime(const QLocale& locale, const QDateTime& when);

} // namespace desk
