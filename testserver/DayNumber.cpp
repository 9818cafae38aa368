/*
 * Counts days from 30 December 1899, which is day 0, for a date given as text or for the current
 * date. Both paths share one subtraction, so their results can be compared directly.
 */
#include "testserver/DayNumber.h"

#include <chrono>
#include <ctime>

namespace testserver {

namespace {

std::int32_t daysSinceDayZero(const std::chrono::year_month_day& date)
{
    using namespace std::chrono;
    // 1 January 1900 is therefore day 2.
    constexpr sys_days kDayZero{year{1899} / December / 30};
    return static_cast<std::int32_t>((sys_days{date} - kDayZero).count());
}

} // namespace

std::optional<std::int32_t> dayNumber(std::string_view yyyymmdd)
{
    if (yyyymmdd.size() != 8) return std::nullopt;
    int digits[8];
    for (std::size_t i = 0; i < 8; ++i) {
        if (yyyymmdd[i] < '0' || yyyymmdd[i] > '9') return std::nullopt;
        digits[i] = yyyymmdd[i] - '0';
    }
    using namespace std::chrono;
    const year_month_day date{year{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3]},
                              month{static_cast<unsigned>(digits[4] * 10 + digits[5])},
                              day{static_cast<unsigned>(digits[6] * 10 + digits[7])}};
    // Digits alone do not make a date: 20230229 gets this far and is refused here, since 2023 has
    // no 29 February.
    if (!date.ok()) return std::nullopt;
    return daysSinceDayZero(date);
}

std::int32_t today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The date is taken in the server's local zone, so the number changes at local midnight.
    localtime_r(&now, &local);
    using namespace std::chrono;
    return daysSinceDayZero(year_month_day{year{local.tm_year + 1900},
                                           month{static_cast<unsigned>(local.tm_mon + 1)},
                                           day{static_cast<unsigned>(local.tm_mday)}});
}

} // namespace testserver
