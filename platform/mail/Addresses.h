#pragma once
// Recipient lists as a user types them: addresses separated by commas or semicolons.
#include <QString>
#include <QStringList>

namespace mail {

// The addresses of `text`, trimmed, empty items dropped.
QStringList splitAddresses(const QString& text);

// A bare address "local@domain" with no blanks, control characters or the characters
// that would let it change a header or an SMTP command. The part before the "@" is ASCII:
// a mail server takes other letters there only when it offers SMTPUTF8, which the
// transport learns only in the middle of the send, after the message and its headers are
// made; raw 8-bit text to a server that did not offer it is refused or mangled, and such
// addresses are rare, so they are refused in the dialog where the user can mend them. A
// domain of other letters is common and has an ASCII form every server takes (IDNA): it
// is valid and goes out in that form.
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
