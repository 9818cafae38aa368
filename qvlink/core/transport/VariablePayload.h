#pragma once
// The payload of a logon-connection request whose parts follow one another without fixed
// slots: NUL-terminated texts and 32-bit integers, in a work buffer grown by CheckBufSize.
// A text holding a NUL byte of its own would end early and shift every later part, and an
// identifier too long for the server's field could be cut into another object's name:
// either refuses the payload, and nothing is sent.
#include "qvlink/core/wire/CheckBufSize.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

class VariablePayload {
public:
    VariablePayload() : buffer_(kRequestBufferStep, '\0') {}

    // A text sent as it stands.
    VariablePayload& text(std::string_view s)
    {
        if (s.find('\0') != std::string_view::npos) refused_ = true;
        put(s.data(), s.size());
        put("", 1);
        return *this;
    }
    // A name or key that addresses an object: refused unless it fits a field of `width`
    // bytes with its terminator.
    VariablePayload& key(std::string_view s, std::size_t width)
    {
        if (s.size() >= width) refused_ = true;
        return text(s);
    }
    // A free text cut, as a field of `width` bytes would cut it, to width - 1 characters
    // and at its first NUL.
    VariablePayload& freeText(std::string_view s, std::size_t width)
    {
        s = s.substr(0, s.find('\0'));
        return text(s.substr(0, width - 1));
    }
    // A 32-bit count, then each text of `list` as a key.
    VariablePayload& keys(const std::vector<std::string>& list, std::size_t width)
    {
        i32(static_cast<std::int32_t>(list.size()));
        for (const std::string& s : list)
            key(s, width);
        return *this;
    }
    // Bytes of a fixed record, sent as they stand.
    VariablePayload& bytes(std::string_view b)
    {
        put(b.data(), b.size());
        return *this;
    }
    VariablePayload& i32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        const char bytes[4] = {static_cast<char>(u), static_cast<char>(u >> 8),
                               static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
        put(bytes, sizeof bytes);
        return *this;
    }
    VariablePayload& refuse()
    {
        refused_ = true;
        return *this;
    }

    // The payload bytes, or nothing when any part was refused.
    [[nodiscard]] std::optional<std::string> take() const
    {
        if (refused_) return std::nullopt;
        return std::string(buffer_.data(), length_);
    }

private:
    void put(const char* data, std::size_t n)
    {
        CheckBufSize(buffer_, length_ + n);
        if (n != 0) std::memcpy(buffer_.data() + length_, data, n);
        length_ += n;
    }

    std::vector<char> buffer_;
    std::size_t length_ = 0;
    bool refused_ = false;
};

} // namespace qvlink
