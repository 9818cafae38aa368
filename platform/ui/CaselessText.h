#pragma once
// Names compared without regard to case, as the tree, its lists and the servers order them.
#include <QString>
#include <QStringView>

#include <algorithm>

namespace ui {

// Negative, zero or positive as QString::compare without regard to case gives. Names are
// mostly plain ASCII, which is folded here at once; from the first character beyond ASCII
// the rest goes to the general comparison.
[[nodiscard]] inline int compareCaseless(QStringView a, QStringView b) noexcept
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if ((x | y) >= 0x80) return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive);
        if (x >= u'A' && x <= u'Z') x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z') y += u'a' - u'A';
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace ui
