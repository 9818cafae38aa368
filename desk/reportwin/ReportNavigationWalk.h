#pragma once
// Where the version's page walk stands, as far as the report window knows it. The viewer's
// Next and Previous ask the version for the page after or before the one its walk stands on,
// and a page fetched behind the viewer (a note read through its page) moves the walk too: a
// step is a step from the page shown only while the walk is known to stand on it.
#include <cstdint>
#include <optional>

namespace desk {

class WalkPlace {
public:
    // The walk stands on `page`: the viewer showed it after a move, or the version made it
    // its current page.
    void confirm(std::int32_t page) { page_ = page; }
    // A move failed after the walk may have left the page it stood on.
    void lose() { page_.reset(); }
    // The page the walk stands on; nothing when that is not known.
    [[nodiscard]] std::optional<std::int32_t> page() const { return page_; }
    [[nodiscard]] bool standsOn(std::int32_t page) const { return page_ == page; }

private:
    // A version just opened stands before its first page, on none.
    std::optional<std::int32_t> page_{0};
};

} // namespace desk
