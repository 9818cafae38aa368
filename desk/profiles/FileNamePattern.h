#pragma once
// The file name patterns of Import File: "*" stands for any run of characters, "?" for any
// one character, and every other character for itself, brackets included; letters match
// without regard to case, as names do on the file systems the product grew up on.
#include <QString>

namespace desk {

[[nodiscard]] bool matchesFileNamePattern(const QString& pattern, const QString& name);

} // namespace desk
