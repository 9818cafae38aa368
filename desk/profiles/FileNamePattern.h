#pragma once
// The file name patterns of Import File: "*" stands for any run of characters, "?" for any
// one character, and every other character for itself, brackets included. A pattern with a
// wildcard matches letters without regard to case, as names do on the file systems the
// product grew up on; a name without one is the name of one file, and here "pay.txt" and
// "PAY.TXT" are two files, so it matches only the file of exactly that name.
#include <QString>

namespace desk {

[[nodiscard]] bool matchesFileNamePattern(const QString& pattern, const QString& name);

} // namespace desk
