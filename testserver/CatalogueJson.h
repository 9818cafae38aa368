#pragma once
// Reading values of a catalogue section. Texts in the file are UTF-8; the server keeps
// and sends them as ANSI (Windows-1252), cut to nothing: a text longer than its wire
// field allows is refused, so the catalogue never holds what the protocol cannot carry.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace testserver::json {

// A required text of at most `maxChars` ANSI characters.
std::string text(const nlohmann::json& object, std::string_view key, std::size_t maxChars);
// An optional text; `fallback` when the key is missing.
std::string text(const nlohmann::json& object, std::string_view key, std::size_t maxChars,
                 std::string_view fallback);
bool flag(const nlohmann::json& object, std::string_view key, bool fallback = false);
// An integer within [low, high].
long long integer(const nlohmann::json& object, std::string_view key, long long low,
                  long long high);
long long integer(const nlohmann::json& object, std::string_view key, long long low, long long high,
                  long long fallback);
// An optional date "YYYYMMDD".
std::optional<std::string> date(const nlohmann::json& object, std::string_view key);
// The members of a section that must be an array of objects.
const nlohmann::json& arrayOfObjects(const nlohmann::json& section);

} // namespace testserver::json
