#pragma once
// Replies laid out as parallel arrays: a 16-bit entry count at 4, then one array of fixed
// slots per attribute at a fixed offset; entry i is slot i of every array. A count above
// the slots or above the count asked, or one whose slots were not received whole, fails
// the reply: nothing from the server is trusted.
#include "qvlink/core/wire/WireReader.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace qvlink {

struct ArrayColumn {
    std::size_t offset;
    std::size_t width; // of one slot
};

// The entry count, or nothing when the reply cannot hold it.
[[nodiscard]] inline std::optional<std::size_t>
parallelCount(WireReader& r, std::size_t slots, std::int32_t asked,
              std::initializer_list<ArrayColumn> columns)
{
    const std::size_t count = r.u16(4);
    if (!r.ok() || count > slots || asked < 0 || count > static_cast<std::size_t>(asked))
        return std::nullopt;
    // A reply without entries holds nothing to read, however much of the layout it sent.
    for (const ArrayColumn& c : columns)
        if (count != 0 && !r.has(c.offset, count * c.width)) return std::nullopt;
    return count;
}

} // namespace qvlink
