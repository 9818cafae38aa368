#pragma once
// The page range text that printing and export both take: parts separated by "," or ";",
// each a first page and, after anything that is not a digit, a last page ("3", "3-7").
#include <algorithm>
#include <cstdint>
#include <string_view>

namespace lens {

[[nodiscard]] inline std::u16string_view trimmedBlanks(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return text;
}

// The next part of `range`, trimmed, taken off its front; empty for a doubled or trailing
// separator.
[[nodiscard]] inline std::u16string_view takeRangePart(std::u16string_view& range)
{
    const std::size_t cut = range.find_first_of(u",;");
    const std::u16string_view part = trimmedBlanks(range.substr(0, cut));
    range = cut == std::u16string_view::npos ? std::u16string_view() : range.substr(cut + 1);
    return part;
}

struct RangePart {
    std::int64_t asked = 0; // the first page as written; 0 when the part names no page
    std::int64_t last = 0;  // never before `asked`, never past the version's pages
};

[[nodiscard]] inline RangePart readRangePart(std::u16string_view part, std::int64_t pageCount)
{
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    // Runs of digits are capped so a long one cannot overflow.
    const auto takeNumber = [&] {
        std::int64_t number = 0;
        while (!part.empty() && isDigit(part.front())) {
            number = std::min<std::int64_t>(number * 10 + (part.front() - u'0'), 1'000'000'000);
            part.remove_prefix(1);
        }
        return number;
    };
    RangePart read;
    read.asked = takeNumber();
    if (read.asked == 0) return read;
    while (!part.empty() && !isDigit(part.front()))
        part.remove_prefix(1);
    // The last page is measured against the first as written, so a part that lies wholly
    // behind what was done ("2,1") does nothing again.
    read.last = std::min(std::max(takeNumber(), read.asked), pageCount);
    return read;
}

// The counter that runs through the parts of one range, for printing and export alike: a
// part starts no earlier than the page after the last one tried, and a part that tries no
// page leaves the counter at its first number, so later parts never go back.
class RangeCounter {
public:
    struct Pages {
        std::int64_t first = 1;
        std::int64_t last = 0; // before `first` when the part tries no page
    };
    [[nodiscard]] Pages start(const RangePart& part)
    {
        next_ = std::max(part.asked, next_);
        return {next_, part.last};
    }
    void tried(std::int64_t page) { next_ = page + 1; }

private:
    std::int64_t next_ = 1;
};

} // namespace lens
