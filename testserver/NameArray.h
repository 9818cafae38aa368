#pragma once
// A catalogue value that is an array of names, each at most `maxChars` characters.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace testserver {

// The names of `key` (none when the key is missing).
std::vector<std::string> nameArray(const nlohmann::json& object, std::string_view key,
                                   std::size_t maxChars);
// A section that is itself an array of names.
std::vector<std::string> nameArray(const nlohmann::json& section, std::size_t maxChars);

} // namespace testserver
