#include "desk/profiles/FileNamePattern.h"

#include <QChar>
#include <QList>

namespace desk {

namespace {

// Whole characters, folded for comparison, so that "?" takes a character beyond the first
// plane as one.
QList<uint> folded(const QString& text)
{
    QList<uint> out = text.toUcs4();
    for (uint& c : out)
        c = QChar::toCaseFolded(c);
    return out;
}

} // namespace

bool matchesFileNamePattern(const QString& pattern, const QString& name)
{
    if (!pattern.contains(u'*') && !pattern.contains(u'?')) return pattern == name;
    const QList<uint> p = folded(pattern);
    const QList<uint> n = folded(name);
    // Greedy with one step back to the last "*": linear in practice, never exponential.
    qsizetype pi = 0;
    qsizetype ni = 0;
    qsizetype star = -1;
    qsizetype resume = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == uint{'*'}) {
            star = pi++;
            resume = ni;
        } else if (pi < p.size() && (p[pi] == uint{'?'} || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (star >= 0) {
            pi = star + 1;
            ni = ++resume;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == uint{'*'})
        ++pi;
    return pi == p.size();
}

} // namespace desk
