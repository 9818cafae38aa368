#include "qvlink/core/wire/WireWriter.h"

#include <algorithm>
#include <cstring>

namespace qvlink {

char* WireWriter::at(std::size_t offset, std::size_t length)
{
    if (buf_.size() < offset + length) buf_.resize(offset + length, '\0');
    return buf_.data() + offset;
}

void WireWriter::u8(std::size_t offset, std::uint8_t v)
{
    *at(offset, 1) = static_cast<char>(v);
}

void WireWriter::u16(std::size_t offset, std::uint16_t v)
{
    char* p = at(offset, 2);
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

void WireWriter::u32(std::size_t offset, std::uint32_t v)
{
    char* p = at(offset, 4);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void WireWriter::text(std::size_t offset, std::size_t width, std::string_view s)
{
    if (width == 0) return;
    // A text ends at its first NUL: what a caller held after it never reaches the wire.
    fill(offset, width, s.substr(0, std::min(s.find('\0'), width - 1)));
}

void WireWriter::chars(std::size_t offset, std::size_t width, std::string_view s)
{
    fill(offset, width, s.substr(0, width));
}

void WireWriter::fill(std::size_t offset, std::size_t width, std::string_view s)
{
    if (width == 0) return;
    char* p = at(offset, width);
    // std::copy_n, unlike memcpy, is defined for the null data of an empty view.
    std::copy_n(s.data(), s.size(), p);
    std::fill(p + s.size(), p + width, '\0');
}

void WireWriter::bytes(std::size_t offset, std::string_view b)
{
    if (b.empty()) return;
    std::memcpy(at(offset, b.size()), b.data(), b.size());
}

} // namespace qvlink
