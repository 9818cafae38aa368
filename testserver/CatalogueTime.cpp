/*
 * Converts digit-only date and time text into a file time or into punctuated record text. Each
 * conversion first has the same helper check length and digits, so the fixed-position slicing and
 * stoi that follow cannot fail.
 */
#include "testserver/CatalogueTime.h"

#include <cctype>
#include <ctime>
#include <string>

namespace testserver {

namespace {

bool digits(std::string_view text, std::size_t size)
{
    if (text.size() != size) return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

std::optional<win::FILETIME> catalogueTime(std::string_view text)
{
    if (!digits(text, 8) && !digits(text, 14)) return std::nullopt;
    // With eight digits the hour, minute and second lie past the end and read as 0, giving
    // midnight.
    const auto number = [&](std::size_t at, std::size_t n) {
        return at + n <= text.size() ? std::stoi(std::string(text.substr(at, n))) : 0;
    };
    std::tm t{};
    t.tm_year = number(0, 4) - 1900;
    t.tm_mon = number(4, 2) - 1;
    t.tm_mday = number(6, 2);
    t.tm_hour = number(8, 2);
    t.tm_min = number(10, 2);
    t.tm_sec = number(12, 2);
    // timegm reads the fields as UTC, whatever zone the server runs in.
    const struct timespec ts {
        timegm(&t), 0
    };
    return win::toFileTime(ts);
}

std::string recordDate(std::string_view yyyymmdd)
{
    if (!digits(yyyymmdd, 8)) return std::string(yyyymmdd);
    const std::string d(yyyymmdd);
    return d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
}

std::string recordTime(std::string_view hhmmss)
{
    if (!digits(hhmmss, 6)) return std::string(hhmmss);
    const std::string t(hhmmss);
    return t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2) + ".000";
}

} // namespace testserver
