#pragma once
// The payload of a variable-length request, written part after part into a work buffer
// that grows with CheckBufSize. A part that must not be cut (a name longer than its
// field on the server) refuses the whole payload.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

class GrowingPayload {
public:
    // The buffer starts with one step of capacity.
    GrowingPayload();

    void bytes(std::string_view b);
    void u32(std::uint32_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // A NUL-terminated text; refused when it needs `width` bytes or more with its terminator.
    void text(std::string_view s, std::size_t width);
    // A 32-bit count, then each text as above.
    void texts(const std::vector<std::string>& list, std::size_t width);
    void refuse() { refused_ = true; }

    // The bytes written, or nothing when any part was refused.
    [[nodiscard]] std::optional<std::string> take() const;

private:
    std::vector<char> buffer_;
    std::size_t length_ = 0;
    bool refused_ = false;
};

} // namespace qvlink
