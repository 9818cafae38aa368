#pragma once
// Recipient lists as a user types them: addresses separated by commas or semicolons.
#include <QString>
#include <QStringList>

namespace mail {

// The addresses of `text`, trimmed, empty items dropped.
QStringList splitAddresses(const QString& text);

// A bare address "local@domain" with no blanks, control characters or the characters
// that would let it change a header or an SMTP command.
bool isValidAddress(const QString& address);

// The first address of `addresses` that is not valid, or an empty text.
QString firstInvalidAddress(const QStringList& addresses);

} // namespace mail
