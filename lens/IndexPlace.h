#pragma once
// Where an index page stands in its index. The library gives every index page the same
// offset, so an offset cannot tell two index pages apart; the page number with the places
// of the index fields on it can, as the host's own navigation tells them apart.
#include "platform/com/DispatchDriver.h"

#include <array>
#include <cstdint>
#include <optional>

namespace lens {

struct IndexPlace {
    std::int32_t number = 0;
    std::array<std::int32_t, 5> rows{};
    std::array<std::int32_t, 5> columns{};

    bool operator==(const IndexPlace&) const = default;
};

// The place of an index page object; nothing when its page number could not be read, so
// that a page that did not answer never matches another.
[[nodiscard]] std::optional<IndexPlace> indexPlaceOf(const com::DispatchDriver& page);

} // namespace lens
