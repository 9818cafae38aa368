/*
 * Steps from a YYYYMMDD date to the last day of a later month, ignoring the day given.
 */
#include "testserver/MonthEnds.h"

#include <cstdio>

namespace testserver {

std::string monthEndAfter(const std::string& date, int months)
{
    int year = std::stoi(date.substr(0, 4));
    // Counted from 0, so division carries years: 20241115 plus 3 gives 13, hence 20250228.
    int month = std::stoi(date.substr(4, 2)) - 1 + months;
    year += month / 12;
    month = month % 12 + 1;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day = kDays[month - 1];
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) day = 29;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year % 10000, month, day);
    return text;
}

} // namespace testserver
