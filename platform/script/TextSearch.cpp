/*
 * Searches by the Knuth-Morris-Pratt method: the constructor builds the border table, and both
 * searches use it to fall back within the needle without rereading the text. Each comparison goes
 * through same, which keeps the count for work.
 */
#include "platform/script/TextSearch.h"

namespace script {

// For the needle "aab" the borders come out as 0, 1, 0.
TextSearch::TextSearch(std::u16string_view needle) : needle_(needle), border_(needle.size(), 0)
{
    std::size_t k = 0;
    for (std::size_t i = 1; i < needle_.size(); ++i) {
        while (k > 0 && !same(needle_[i], needle_[k]))
            k = border_[k - 1];
        if (same(needle_[i], needle_[k])) ++k;
        border_[i] = k;
    }
}

std::size_t TextSearch::find(std::u16string_view text, std::size_t from)
{
    const std::size_t m = needle_.size();
    std::size_t k = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        while (k > 0 && !same(text[i], needle_[k]))
            k = border_[k - 1];
        if (same(text[i], needle_[k])) ++k;
        if (k == m) return i + 1 - m;
    }
    return npos;
}

std::size_t TextSearch::findLast(std::u16string_view text, std::size_t end)
{
    const std::size_t m = needle_.size();
    std::size_t last = npos;
    std::size_t k = 0;
    for (std::size_t i = 0; i < end && i < text.size(); ++i) {
        while (k > 0 && !same(text[i], needle_[k]))
            k = border_[k - 1];
        if (same(text[i], needle_[k])) ++k;
        if (k == m) {
            last = i + 1 - m;
            // Going on from the border finds overlapping matches and keeps k inside the needle:
            // "aa" in "aaa" sets last to 0, then to 1.
            k = border_[k - 1];
        }
    }
    return last;
}

} // namespace script
