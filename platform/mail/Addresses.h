#pragma once
// Recipient lists as a user types them: addresses separated by commas or semicolons.
#include <QString>
#include <QStringList>

namespace mail {

// The addresses of `text`, trimmed, empty items dropped.
QStringList splitAddresses(const QString& text);

// A bare address "local@domain" with no blanks, control characters or the characters
// that would let it change a header or an SMTP command. The part before the "@" is ASCII:
// a mail server takes other letters there only when it offers SMTPUTF8, which the mail
// library cannot ask, and raw 8-bit text to one that does not is refused or mangled. A
// domain of other letters is valid: it goes out in its ASCII (IDNA) form.
bool isValidAddress(const QString& address);

// A valid address as it goes to a mail server and into a header: a domain with letters
// outside ASCII in its IDNA ("xn--") form, anything else unchanged.
QString wireAddress(const QString& address);
QStringList wireAddresses(const QStringList& addresses);

// The first address of `addresses` that is not valid, or an empty text.
QString firstInvalidAddress(const QStringList& addresses);

// An address as it may stand in an SMTP command or a header line: valid and all ASCII,
// as wireAddress makes a valid one. Whatever builds a command or a header holds its
// addresses to this, so that no caller can slip a line break or a raw 8-bit byte past it.
bool isWireAddress(const QString& address);

// The first address of `addresses` that may not stand in a command or header, or "".
QString firstNonWireAddress(const QStringList& addresses);

// The text that refuses `address`.
QString notAnAddressText(const QString& address);

} // namespace mail
