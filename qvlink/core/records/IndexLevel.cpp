/*
 * Converts index levels between numbers, one-letter texts and export digits, with Other as the
 * fallback for unrecognised input.
 */
#include "qvlink/core/records/IndexLevel.h"

namespace qvlink {

CIndexLevel indexLevelFromInt(int level)
{
    switch (level) {
    case 1: return CIndexLevel::Page;
    case 2: return CIndexLevel::Detail;
    default: return CIndexLevel::Other;
    }
}

const char* indexLevelText(CIndexLevel level)
{
    switch (level) {
    case CIndexLevel::Page: return "P";
    case CIndexLevel::Detail: return "D";
    default: return "U";
    }
}

CIndexLevel indexLevelFromText(std::string_view text)
{
    if (text.empty()) return CIndexLevel::Other;
    switch (text.front()) {
    case 'P':
    case 'p': return CIndexLevel::Page;
    case 'D':
    case 'd': return CIndexLevel::Detail;
    default: return CIndexLevel::Other;
    }
}

const char* exportLevelText(CIndexLevel level)
{
    // Other is written as "0" as well, so it reads back through indexLevelFromExportText as Page.
    return level == CIndexLevel::Detail ? "1" : "0";
}

CIndexLevel indexLevelFromExportText(std::string_view text)
{
    // Unlike indexLevelFromText, the comparison is exact: "1 " with a trailing blank gives Other.
    if (text == "0") return CIndexLevel::Page;
    if (text == "1") return CIndexLevel::Detail;
    return CIndexLevel::Other;
}

} // namespace qvlink
