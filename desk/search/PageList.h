#pragma once
// Page lists as search results hand them to the server: page numbers separated by ",", in
// the compressed form with runs of three or more consecutive pages written "first-last".
#include "desk/common/WholeNumber.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

// "1,2,3,5,6,7" gives "1-3,5-7"; each item is written back in plain decimal ("007" gives
// "7"). Nothing when an item is not a whole number (an empty list included).
[[nodiscard]] std::optional<QString> CompressPageList(const QString& pages);

// The first page of a list: the part before the first ",", and of that the part before
// the first "-".
[[nodiscard]] QString FirstPageOfList(const QString& pages);

} // namespace desk
