#pragma once
// Reads packed little-endian wire records at fixed offsets. Nothing from the server is
// trusted: every read is checked against the bytes available, and a read that does not
// fit marks the reader failed and yields zero or "" instead of touching memory it does
// not own. Decoders read all fields and then look at ok() once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

class WireReader {
public:
    explicit WireReader(std::string_view bytes) : data_(bytes) {}
    // The reader keeps a view of the bytes: a temporary string would be gone before the
    // first read.
    explicit WireReader(std::string&&) = delete;

    bool ok() const { return ok_; }
    // Marks the record inconsistent (a count or length that does not fit, say).
    void fail() { ok_ = false; }
    std::size_t size() const { return data_.size(); }
    bool has(std::size_t offset, std::size_t length) const
    {
        return offset <= data_.size() && length <= data_.size() - offset;
    }
    // Fails the reader unless [offset, offset+length) lies inside the bytes.
    bool require(std::size_t offset, std::size_t length);

    std::uint8_t u8(std::size_t offset);
    std::int8_t i8(std::size_t offset) { return static_cast<std::int8_t>(u8(offset)); }
    std::uint16_t u16(std::size_t offset);
    std::int16_t i16(std::size_t offset) { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(std::size_t offset);
    std::int32_t i32(std::size_t offset) { return static_cast<std::int32_t>(u32(offset)); }
    // A text field of `width` bytes, up to its first NUL or the field's end.
    std::string text(std::size_t offset, std::size_t width);
    // One character field (a level letter, a flag): "" when it holds NUL.
    char ch(std::size_t offset) { return static_cast<char>(u8(offset)); }
    // Raw bytes. Inline, as record lists take each record's bytes this way.
    std::string_view bytes(std::size_t offset, std::size_t length)
    {
        if (!has(offset, length)) {
            ok_ = false;
            return {};
        }
        return data_.substr(offset, length);
    }
    // A reader over a slice; it fails (and so does this one) when the slice does not fit.
    WireReader sub(std::size_t offset, std::size_t length);

private:
    std::string_view data_;
    bool ok_ = true;
};

} // namespace qvlink
