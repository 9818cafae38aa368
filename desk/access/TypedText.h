#pragma once
// The trimming of the names and values typed for the security objects.
#include <QString>

namespace desk {

// The text without its leading and trailing spaces (other blanks stay).
[[nodiscard]] inline QString withoutSpaces(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace desk
