#pragma once
// The payload of a logon-connection request with fixed slots. A name or key that does not
// fit its slot (with its terminator) is not cut: the payload is refused and the request is
// never sent, so that a long name can never turn into a request for a different one. A
// free text (criteria, definitions, an order) is cut to its slot instead.
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

class RequestPayload {
public:
    explicit RequestPayload(std::size_t size) : w_(size) {}

    RequestPayload& text(std::size_t offset, std::size_t width, std::string_view s)
    {
        // The slot starts zero-filled, so an empty text (perhaps a null view) needs no write.
        if (s.size() >= width)
            refused_ = true;
        else if (!s.empty())
            w_.text(offset, width, s);
        return *this;
    }
    RequestPayload& freeText(std::size_t offset, std::size_t width, std::string_view s)
    {
        w_.text(offset, width, s);
        return *this;
    }
    RequestPayload& i32(std::size_t offset, std::int32_t v)
    {
        w_.i32(offset, v);
        return *this;
    }
    RequestPayload& u32(std::size_t offset, std::uint32_t v)
    {
        w_.u32(offset, v);
        return *this;
    }
    RequestPayload& u16(std::size_t offset, std::uint16_t v)
    {
        w_.u16(offset, v);
        return *this;
    }
    // Marks the payload refused for a reason the caller found (too many entries, say).
    RequestPayload& refuse()
    {
        refused_ = true;
        return *this;
    }
    WireWriter& writer() { return w_; }

    // The payload bytes, or nothing when any part was refused.
    [[nodiscard]] std::optional<std::string> take()
    {
        if (refused_) return std::nullopt;
        return w_.take();
    }

private:
    WireWriter w_;
    bool refused_ = false;
};

} // namespace qvlink
