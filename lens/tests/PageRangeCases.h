#pragma once
// The page ranges that printing and export both take, with the pages each runs through on
// a version of a given length: one table for the two, so that they cannot part ways.
#include "platform/win/Errors.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lens::test {

struct RangeCase {
    std::u16string range;
    int pageCount;
    // 0; -1 when the range stops at a part that names no first page; ERROR_HANDLE_EOF when it
    // names no page of the version, which leaves nothing printed or exported.
    std::int32_t result;
    // The pages run through, in order, before the range ended.
    std::vector<int> pages;
    // The last page the server gives the user when page level security withholds the pages
    // after it; 0 when every page is the user's.
    std::int32_t seenTo = 0;
};

inline constexpr auto kNoPage = static_cast<std::int32_t>(win::ERROR_HANDLE_EOF);

inline const std::vector<RangeCase>& rangeCases()
{
    static const std::vector<RangeCase> cases = {
        {u"3-5", 4, 0, {3, 4}},
        // The first number is past the version: no page is tried, and the counter stays
        // at 5.
        {u"5-3", 4, kNoPage, {}},
        {u"5-3", 6, 0, {5}},
        {u"8,3", 6, kNoPage, {}},
        {u"41-50", 40, kNoPage, {}},
        {u"41", 40, kNoPage, {}},
        {u"2,1", 4, 0, {2}},
        {u"1-3,2-5", 4, 0, {1, 2, 3, 4}},
        {u"2 to 4", 4, 0, {2, 3, 4}},
        {u"1-2;4", 4, 0, {1, 2, 4}},
        {u"2,,4", 4, 0, {2, 4}},
        {u"x", 4, -1, {}},
        {u"0", 4, -1, {}},
        {u"2,x,4", 4, -1, {2}},
        {u"  ", 4, 0, {1, 2, 3, 4}},
        // Page level security lets the user see pages 1 to 5 of 25: a range gives what the
        // user may see of it, and one of withheld pages alone names no page.
        {u"1-25", 25, 0, {1, 2, 3, 4, 5}, 5},
        {u"3-8", 25, 0, {3, 4, 5}, 5},
        {u"2,4-9,12", 25, 0, {2, 4, 5}, 5},
        {u"6-10", 25, kNoPage, {}, 5},
        {u"7", 25, kNoPage, {}, 5},
    };
    return cases;
}

} // namespace lens::test
