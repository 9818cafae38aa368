#include "platform/mail/Addresses.h"

#include <QRegularExpression>
#include <QUrl>

namespace mail {

namespace {

bool isAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7E) return false;
    return true;
}

// The domain in ASCII; empty when it has no IDNA form.
QString asciiDomain(const QString& domain)
{
    if (isAscii(domain)) return domain;
    return QString::fromLatin1(QUrl::toAce(domain));
}

// The longest address a mail server must take whole: a command's path holds 256 characters
// with its "<" and ">", and the part before the "@" 64. A longer one would make an over-long
// command or header line, which servers cut or refuse.
constexpr qsizetype kAddressCharacters = 254;
constexpr qsizetype kLocalPartCharacters = 64;
// As much of a refused address as a box shows.
constexpr qsizetype kShownCharacters = 60;

bool tooLong(qsizetype localPart, qsizetype asciiDomainPart)
{
    return localPart > kLocalPartCharacters || localPart + 1 + asciiDomainPart > kAddressCharacters;
}

} // namespace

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
    if (!isAscii(QStringView(address).left(at))) return false;
    const QString domain = asciiDomain(address.mid(at + 1));
    return !domain.isEmpty() && !tooLong(at, domain.size());
}

QString wireAddress(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at < 0) return address;
    return address.left(at + 1) + asciiDomain(address.mid(at + 1));
}

QStringList wireAddresses(const QStringList& addresses)
{
    QStringList wire;
    for (const QString& address : addresses)
        wire << wireAddress(address);
    return wire;
}

QString firstInvalidAddress(const QStringList& addresses)
{
    for (const QString& address : addresses)
        if (!isValidAddress(address)) return address;
    return {};
}

bool isWireAddress(const QString& address)
{
    return isAscii(address) && isValidAddress(address);
}

QString firstNonWireAddress(const QStringList& addresses)
{
    for (const QString& address : addresses)
        if (!isWireAddress(address)) return address;
    return {};
}

QString notAnAddressText(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at > 0 && tooLong(at, asciiDomain(address.mid(at + 1)).size()))
        return QStringLiteral("The mail address '%1...' is too long: a mail address has at most "
                              "%2 characters, %3 of them before the \"@\".")
            .arg(address.left(kShownCharacters))
            .arg(kAddressCharacters)
            .arg(kLocalPartCharacters);
    return QStringLiteral("'%1' is not a mail address.").arg(address);
}

} // namespace mail
