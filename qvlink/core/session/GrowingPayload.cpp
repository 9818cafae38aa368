/*
 * Appends parts to a work buffer whose size is capacity, while length_ marks the bytes in use.
 */
#include "qvlink/core/session/GrowingPayload.h"

#include "qvlink/core/wire/CheckBufSize.h"

#include <cstring>

namespace qvlink {

GrowingPayload::GrowingPayload() : buffer_(kRequestBufferStep, '\0') {}

void GrowingPayload::bytes(std::string_view b)
{
    // Growing may move the buffer, so its address is taken only afterwards.
    CheckBufSize(buffer_, length_ + b.size());
    if (!b.empty()) std::memcpy(buffer_.data() + length_, b.data(), b.size());
    length_ += b.size();
}

void GrowingPayload::u32(std::uint32_t v)
{
    // Low byte first on any host: 258 goes out as 2, 1, 0, 0.
    const char le[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                        static_cast<char>(v >> 24)};
    bytes({le, sizeof le});
}

void GrowingPayload::text(std::string_view s, std::size_t width)
{
    // At width 9, 8 characters pass and 9 refuse; writing goes on, since take() checks the flag.
    if (s.size() >= width) refused_ = true;
    bytes(s);
    bytes(std::string_view("", 1));
}

void GrowingPayload::texts(const std::vector<std::string>& list, std::size_t width)
{
    u32(static_cast<std::uint32_t>(list.size()));
    for (const std::string& s : list)
        text(s, width);
}

std::optional<std::string> GrowingPayload::take() const
{
    if (refused_) return std::nullopt;
    return std::string(buffer_.data(), length_);
}

} // namespace qvlink
