/*
 * Reads typed values out of parsed JSON objects and throws a CatalogueError at the first one that
 * breaks its rule. Required values are fetched through member; the overloads with a fallback use
 * it only when the key is absent, so a value that is present but wrong, null included, still
 * throws.
 */
#include "testserver/CatalogueJson.h"

#include "testserver/CatalogueSections.h"

#include "platform/win/CodePage.h"

#include <cctype>

namespace testserver::json {

namespace {

std::string name(std::string_view key)
{
    return "\"" + std::string(key) + "\"";
}

// The reference points into the object, so it is valid only while that object lives.
const nlohmann::json& member(const nlohmann::json& object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end()) throw CatalogueError(name(key) + " is missing");
    return *it;
}

} // namespace

std::string text(const nlohmann::json& object, std::string_view key, std::size_t maxChars)
{
    const auto& value = member(object, key);
    if (!value.is_string()) throw CatalogueError(name(key) + " must be a text");
    // Characters that Windows-1252 cannot hold are refused rather than replaced.
    const std::string utf8 = value.get<std::string>();
    // NUL marks what could not be converted, so the search below finds it; a NUL written in the
    // file itself is refused too.
    const std::string ansi = win::utf8ToAnsi(utf8, '\0');
    if (ansi.find('\0') != std::string::npos)
        throw CatalogueError(name(key) + " holds a character the wire cannot carry");
    // Measured after conversion: an e with an acute accent takes two bytes in UTF-8 but counts as
    // one here.
    if (ansi.size() > maxChars)
        throw CatalogueError(name(key) + " is longer than " + std::to_string(maxChars) +
                             " characters");
    return ansi;
}

std::string text(const nlohmann::json& object, std::string_view key, std::size_t maxChars,
                 std::string_view fallback)
{
    if (!object.contains(key)) return std::string(fallback);
    return text(object, key, maxChars);
}

bool flag(const nlohmann::json& object, std::string_view key, bool fallback)
{
    if (!object.contains(key)) return fallback;
    const auto& value = member(object, key);
    if (!value.is_boolean()) throw CatalogueError(name(key) + " must be true or false");
    return value.get<bool>();
}

long long integer(const nlohmann::json& object, std::string_view key, long long low, long long high)
{
    const auto& value = member(object, key);
    // A number written as 5.0 is a float to the parser and is refused.
    if (!value.is_number_integer()) throw CatalogueError(name(key) + " must be an integer");
    const auto n = value.get<long long>();
    if (n < low || n > high)
        throw CatalogueError(name(key) + " must lie between " + std::to_string(low) + " and " +
                             std::to_string(high));
    return n;
}

long long integer(const nlohmann::json& object, std::string_view key, long long low, long long high,
                  long long fallback)
{
    // The fallback is not held to the range, so a caller may pass one outside it to mark a missing
    // key.
    return object.contains(key) ? integer(object, key, low, high) : fallback;
}

std::optional<std::string> date(const nlohmann::json& object, std::string_view key)
{
    if (!object.contains(key)) return std::nullopt;
    const std::string value = text(object, key, 8);
    bool digits = value.size() == 8;
    // The cast matters because ANSI bytes above 127 may be negative as char, which isdigit does
    // not accept.
    for (const char c : value)
        digits = digits && std::isdigit(static_cast<unsigned char>(c));
    // text has already refused more than 8 characters; this catches shorter values, the empty text
    // among them, and non-digits. The calendar is not consulted.
    if (!digits) throw CatalogueError(name(key) + " must be a date YYYYMMDD");
    return value;
}

const nlohmann::json& arrayOfObjects(const nlohmann::json& section)
{
    if (!section.is_array()) throw CatalogueError("must be an array");
    // Checked in full before returning, so callers can read members of each entry without testing
    // its type. An empty array passes.
    for (const auto& entry : section)
        if (!entry.is_object()) throw CatalogueError("every entry must be an object");
    return section;
}

} // namespace testserver::json
