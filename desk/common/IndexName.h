#pragma once
// How the client compares the names of a report's index definitions: one name whatever its
// letter case, so that "account" is always the profile's ACCOUNT and never a second index
// beside it. Only the profile object's own deletion keeps the exact spelling, which the
// client takes from the profile itself.
#include <QString>
#include <QStringList>

namespace desk {

[[nodiscard]] inline bool sameIndexName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether the names hold this one, in any letter case.
[[nodiscard]] inline bool holdsIndexName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace desk
