#pragma once
// Finding one text in another in time linear in their lengths. A script comes from a
// server: a long string that nearly matches at every position (a million "a" searched for
// half a million "a" and a "b") took minutes inside one step when searched naively. Here
// each character of the text is compared a bounded number of times, and the comparisons
// made are counted so that the caller charges them to the run's step limit.
#include <cstddef>
#include <string_view>
#include <vector>

namespace script {

class TextSearch {
public:
    static constexpr std::size_t npos = std::u16string_view::npos;

    // `needle` must outlive the search and must not be empty.
    explicit TextSearch(std::u16string_view needle);

    // The first position at or after `from` where the needle begins; npos when none.
    [[nodiscard]] std::size_t find(std::u16string_view text, std::size_t from = 0);
    // The last position where the needle begins and ends at or before `end`; npos when none.
    [[nodiscard]] std::size_t findLast(std::u16string_view text, std::size_t end);

    // Character comparisons made so far, the needle's preparation included.
    [[nodiscard]] std::size_t work() const { return work_; }

private:
    bool same(char16_t a, char16_t b)
    {
        ++work_;
        return a == b;
    }

    std::u16string_view needle_;
    // For each prefix of the needle, the length of its longest proper border.
    std::vector<std::size_t> border_;
    std::size_t work_ = 0;
};

} // namespace script
