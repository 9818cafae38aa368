#pragma once
// Text kept inside its owner while it fits in the width of its wire field, so that a long
// list of records is made without an allocation per entry. Longer text, which only a
// caller's setter brings, is kept on the heap as usual.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

template <std::size_t Width> class CompactText {
    static_assert(Width <= 255, "the length is kept in one byte");

public:
    CompactText() = default;
    explicit CompactText(std::string_view text) { assign(text); }
    CompactText& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }

    std::string_view view() const
    {
        return long_.empty() ? std::string_view(short_.data(), size_) : std::string_view(long_);
    }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const CompactText& a, const CompactText& b)
    {
        return a.view() == b.view();
    }

private:
    void assign(std::string_view text)
    {
        if (text.size() <= Width) {
            std::copy(text.begin(), text.end(), short_.begin());
            size_ = static_cast<std::uint8_t>(text.size());
            long_.clear();
        } else {
            long_.assign(text);
            size_ = 0;
        }
    }

    std::array<char, Width> short_{};
    std::uint8_t size_ = 0;
    std::string long_; // empty while the text fits in short_
};

} // namespace qvlink
