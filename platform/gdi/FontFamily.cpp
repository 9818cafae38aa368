#include "platform/gdi/FontFamily.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace gdi {

namespace {

QString matchedFamily(const QString& face)
{
    return QFontInfo(QFont(face)).family();
}

} // namespace

QString familyFor(const QString& face)
{
    if (QFontDatabase::hasFamily(face)) return face;
    // An unknown name resolves to the same default family as a name that surely does not
    // exist, and then stands for nothing.
    const QString resolved = matchedFamily(face);
    const QString fallback = matchedFamily(QStringLiteral("\x01no such face\x01"));
    return resolved == fallback ? QString() : resolved;
}

QString drawnFace(const QString& face)
{
    return familyFor(face).isEmpty() ? matchedFamily(face) : face;
}

} // namespace gdi
