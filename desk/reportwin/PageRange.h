#pragma once
// The page range a user types in the Print dialog: items separated by ",", each a page
// number or a span "n-m", rising strictly and within the version's pages.
#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

// The message of the first fault of the range, or nothing when the viewer may take it.
// Page numbers are whole numbers: "1.5" is no page, and a rounded one would print a page
// the user did not name.
[[nodiscard]] std::optional<QString> pageRangeFault(const QString& range, std::int32_t pageCount);

// The Print button's check of the range box: "Range is required" for a box of blanks, else
// the range's first fault.
[[nodiscard]] std::optional<QString> printRangeFault(const QString& box, std::int32_t pageCount);

} // namespace desk
