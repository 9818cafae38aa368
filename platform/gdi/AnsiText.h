#pragma once
// ANSI text as Qt shows it and back: the code page conversion of win, on QString.
#include "platform/win/CodePage.h"

#include <QString>

#include <string>
#include <string_view>

namespace gdi {

inline QString fromAnsi(std::string_view ansi)
{
    return QString::fromStdU16String(win::ansiToUtf16(ansi));
}

inline std::string toAnsi(const QString& text)
{
    return win::utf16ToAnsi(text.toStdU16String());
}

} // namespace gdi
