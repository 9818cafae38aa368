#pragma once
// Reads a payload whose parts follow one another without fixed slots: NUL-terminated
// texts and 32-bit integers, in order.
#include "qvlink/core/wire/WireReader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace testserver {

class TextCursor {
public:
    explicit TextCursor(std::string_view bytes) : bytes_(bytes) {}
    // The next text, or nothing when it has no terminator or is longer than `maxChars`.
    std::optional<std::string> text(std::size_t maxChars)
    {
        const auto end = bytes_.find('\0', at_);
        if (end == std::string_view::npos || end - at_ > maxChars) return std::nullopt;
        std::string s(bytes_.substr(at_, end - at_));
        at_ = end + 1;
        return s;
    }
    std::optional<std::int32_t> i32()
    {
        qvlink::WireReader r(bytes_);
        const std::int32_t v = r.i32(at_);
        if (!r.ok()) return std::nullopt;
        at_ += 4;
        return v;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace testserver
