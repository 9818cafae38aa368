#pragma once
// Builds packed little-endian wire records at fixed offsets. The buffer starts zero-filled
// at the record's size and grows (zero-filled) when a variable body is written past it.
// Texts are written as the records want them: cut to the field's width less one, then a
// terminator, then zeros to the field's end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

class WireWriter {
public:
    explicit WireWriter(std::size_t size = 0) : buf_(size, '\0') {}

    void u8(std::size_t offset, std::uint8_t v);
    void i8(std::size_t offset, std::int8_t v) { u8(offset, static_cast<std::uint8_t>(v)); }
    void u16(std::size_t offset, std::uint16_t v);
    void i16(std::size_t offset, std::int16_t v) { u16(offset, static_cast<std::uint16_t>(v)); }
    void u32(std::size_t offset, std::uint32_t v);
    void i32(std::size_t offset, std::int32_t v) { u32(offset, static_cast<std::uint32_t>(v)); }
    void ch(std::size_t offset, char c) { u8(offset, static_cast<std::uint8_t>(c)); }
    // Cut at its first NUL and to width-1, NUL-terminated, zero-filled to `width`. A width
    // of 0 writes nothing.
    void text(std::size_t offset, std::size_t width, std::string_view s);
    // A character field without terminator: at most `width` bytes of `s`, zero-filled to
    // `width`; a text of exactly `width` characters fills the field.
    void chars(std::size_t offset, std::size_t width, std::string_view s);
    void bytes(std::size_t offset, std::string_view b);

    std::size_t size() const { return buf_.size(); }
    const std::string& data() const { return buf_; }
    std::string take() { return std::move(buf_); }

private:
    // `s` (already cut to fit) then zeros to `width`.
    void fill(std::size_t offset, std::size_t width, std::string_view s);
    char* at(std::size_t offset, std::size_t length);
    std::string buf_;
};

} // namespace qvlink
