#pragma once
// The page range a user types where pages are printed, exported or mailed: items separated
// by ",", each a page number or a span "n-m", rising strictly and within the version's
// pages. One reader for every dialog, so that a range one of them takes the others take too.
#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

// The message of the first fault of the range, or nothing when the pages it names can be
// taken whole. Page numbers are whole numbers from 1: "2.5" is no page (it is not pages 2
// to 5, nor a rounded page), and "0" or "-1" name none.
[[nodiscard]] std::optional<QString> pageRangeFault(const QString& range, std::int32_t pageCount);

// The check of a dialog's range box: "Range is required" for a box of blanks, else the
// range's first fault.
[[nodiscard]] std::optional<QString> rangeBoxFault(const QString& box, std::int32_t pageCount);

// Page level security may withhold every page after `lastSeen`, the last page the user may
// see: the words for a range (already free of faults) whose every item starts past it, which
// would print, export or show nothing; nothing when the range names a page before it.
[[nodiscard]] std::optional<QString> withheldRangeFault(const QString& range,
                                                        std::int32_t lastSeen);

// "page level security lets you see no page after page N.", the reason a page or range past
// the last page the user may see is refused.
[[nodiscard]] QString pagesWithheldAfter(std::int32_t lastSeen);

} // namespace desk
