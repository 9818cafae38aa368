#include "platform/mail/Addresses.h"

#include <QRegularExpression>

namespace mail {

QStringList splitAddresses(const QString& text)
{
    QStringList result;
    for (const QString& item : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString address = item.trimmed();
        if (!address.isEmpty()) result << address;
    }
    return result;
}

bool isValidAddress(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // A leading "-" would read as an option to a mail command.
    if (address.startsWith(QLatin1Char('-'))) return false;
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1)
        return false;
    for (const QChar c : address) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c.isSpace()) return false;
        if (QStringLiteral("<>()[],;:\"\\").contains(c)) return false;
    }
    return true;
}

QString firstInvalidAddress(const QStringList& addresses)
{
    for (const QString& address : addresses)
        if (!isValidAddress(address)) return address;
    return {};
}

} // namespace mail
