#include "lens/PageText.h"

#include <utility>

namespace lens {

LineMeasure measureLines(std::u16string_view text)
{
    LineMeasure measure;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view token = text.substr(start, end - start);
        start = end + 1;
        // Runs of LF separate like one: an empty token is no line.
        if (token.empty()) continue;
        ++measure.lineCount;
        if (token.back() == u'\r') token.remove_suffix(1);
        while (!token.empty() && token.back() == u' ')
            token.remove_suffix(1);
        if (static_cast<int>(token.size()) > measure.longestLine)
            measure.longestLine = static_cast<int>(token.size());
    }
    return measure;
}

std::u16string textBetween(std::u16string_view text, int startColumn, int startRow, int endColumn,
                           int endRow)
{
    if (text.empty()) return {};
    if (startRow > endRow || (startRow == endRow && startColumn > endColumn)) {
        std::swap(startRow, endRow);
        std::swap(startColumn, endColumn);
    }
    std::size_t from = std::u16string_view::npos;
    std::size_t to = text.size();
    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (from == std::u16string_view::npos && row == startRow && column == startColumn) from = i;
        if (row == endRow && column == endColumn) {
            to = i;
            break;
        }
        if (text[i] == u'\r') {
            ++row;
            column = 0;
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            ++column;
        }
    }
    if (from == std::u16string_view::npos || from >= to) return {};
    return std::u16string(text.substr(from, to - from));
}

} // namespace lens
