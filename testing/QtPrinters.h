#pragma once
// Readable test failures for Qt strings: GoogleTest prints QString and QStringList as
// their text instead of their bytes.
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
