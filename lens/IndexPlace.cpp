#include "lens/IndexPlace.h"

#include "lens/QvLinkDispids.h"

namespace lens {

std::optional<IndexPlace> indexPlaceOf(const com::DispatchDriver& page)
{
    if (!page) return std::nullopt;
    IndexPlace place;
    const auto number = page.get<std::int32_t>(indexpage::Number);
    if (!number.ok()) return std::nullopt;
    place.number = number.value;
    // A field's place that cannot be read counts as -1, as the host's own identification
    // number reads it: the number of the page is what must be known.
    const auto read = [&](com::DISPID member, std::int32_t field) {
        const auto value = page.get<std::int32_t>(member, field);
        return value.ok() ? value.value : -1;
    };
    for (std::int32_t field = 1; field <= static_cast<std::int32_t>(place.rows.size()); ++field) {
        const auto at = static_cast<std::size_t>(field - 1);
        place.rows[at] = read(indexpage::Row, field);
        place.columns[at] = read(indexpage::Column, field);
    }
    return place;
}

} // namespace lens
