#pragma once
// The level of an index, index field, test field or export field: page level or detail
// level. Index records show it as "P", "D" or "U"; export records store "0" and "1".
#include <string_view>

namespace qvlink {

enum class CIndexLevel : int {
    Other = 0,
    Page = 1,
    Detail = 2,
};

// 1 and 2 are the levels; any other number is Other.
CIndexLevel indexLevelFromInt(int level);

// "P", "D", or "U" for anything else.
const char* indexLevelText(CIndexLevel level);

// By the first character only: P or p is Page, D or d is Detail, anything else (an empty
// text too) is Other.
CIndexLevel indexLevelFromText(std::string_view text);

// Export fields and export test fields store "1" for detail level and "0" otherwise.
const char* exportLevelText(CIndexLevel level);

// The whole text decides: "0" is Page, "1" is Detail, anything else Other.
CIndexLevel indexLevelFromExportText(std::string_view text);

} // namespace qvlink
