/*
 * Decodes numbers and texts from a borrowed byte view, testing each range with has() before
 * touching it. A failed read clears ok_, and no later read sets it again.
 */
#include "qvlink/core/wire/WireReader.h"

namespace qvlink {

bool WireReader::require(std::size_t offset, std::size_t length)
{
    if (!has(offset, length)) ok_ = false;
    // An earlier failure also gives false here, even when this range fits.
    return ok_ && has(offset, length);
}

std::uint8_t WireReader::u8(std::size_t offset)
{
    if (!has(offset, 1)) {
        ok_ = false;
        return 0;
    }
    return static_cast<std::uint8_t>(data_[offset]);
}

std::uint16_t WireReader::u16(std::size_t offset)
{
    if (!has(offset, 2)) {
        ok_ = false;
        return 0;
    }
    // The unsigned casts keep a byte above 0x7F from sign-extending over the other one; bytes 34
    // 12 give 0x1234.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(data_[offset]) |
                                      static_cast<std::uint8_t>(data_[offset + 1]) << 8);
}

std::uint32_t WireReader::u32(std::size_t offset)
{
    if (!has(offset, 4)) {
        ok_ = false;
        return 0;
    }
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(data_[offset + i]);
    return v;
}

std::string WireReader::text(std::size_t offset, std::size_t width)
{
    if (!has(offset, width)) {
        ok_ = false;
        return {};
    }
    const std::string_view field = data_.substr(offset, width);
    const std::size_t end = field.find('\0');
    return std::string(end == std::string_view::npos ? field : field.substr(0, end));
}

WireReader WireReader::sub(std::size_t offset, std::size_t length)
{
    if (!has(offset, length)) {
        ok_ = false;
        WireReader failed{std::string_view{}};
        failed.ok_ = false;
        return failed;
    }
    // The slice has its own ok_: a later failure in it does not reach this reader.
    return WireReader(data_.substr(offset, length));
}

} // namespace qvlink
