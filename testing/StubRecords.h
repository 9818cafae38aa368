#pragma once
// How the stub programs leave what they saw for the test: whole files, and argument lists
// with each argument ended by a NUL.
#include <optional>
#include <string>
#include <vector>

namespace qvtest {

// The file's bytes; nothing when it does not exist (yet).
std::optional<std::string> readRecordFile(const std::string& path);
std::vector<std::string> nulSeparated(const std::string& text);

} // namespace qvtest
