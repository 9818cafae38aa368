#include "testserver/CatalogueTime.h"

#include <cctype>
#include <ctime>
#include <string>

namespace testserver {

std::optional<win::FILETIME> catalogueTime(std::string_view text)
{
    if (text.size() != 8 && text.size() != 14) return std::nullopt;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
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
    const struct timespec ts {
        timegm(&t), 0
    };
    return win::toFileTime(ts);
}

} // namespace testserver
