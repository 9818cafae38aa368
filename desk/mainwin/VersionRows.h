#pragma once
// The texts of a report version's row in the list and what is read back from them: the
// catalogue date and time, the size grouped by threes, the version number right-aligned
// in ten characters (so that the text order of the column is the numeric order), and the
// retrieval limit that bounds how many versions are listed.
#include <QString>

#include <cstdint>

namespace desk::versions {

inline constexpr std::int32_t kAllVersions = 2147483647;

// The date, one blank and the time without its last four characters (hundredths). A time
// of fewer than four characters has no part to show: the date and the blank remain.
[[nodiscard]] QString CatalogDateTime(const QString& date, const QString& time);
// Digits grouped by threes with the user's digit-group separator; 0 gives "".
[[nodiscard]] QString SizeText(std::uint32_t size);
// Right-aligned in exactly ten characters; a longer text keeps its first ten.
[[nodiscard]] QString VersionText(std::int32_t version);
// The "Version" column read back; leading blanks are ignored, no number gives 0.
[[nodiscard]] std::int32_t VersionOfText(const QString& text);
// The "Size" column read back (digit-group separators allowed). An empty text, the size of
// 0, gives 0; sizes from 2 GiB up keep their 32 bits, as the list shows them unsigned.
[[nodiscard]] std::int32_t SizeOfText(const QString& text);
// "All" (any case) lists every version; otherwise the number the text begins with, halves
// rounded to the even neighbour, 0 for a text that begins with no number. A number beyond
// 32 bits is taken as the largest (or, negative, as 0): nobody can list more anyway.
[[nodiscard]] std::int32_t RetrievalLimit(const QString& text);

} // namespace desk::versions
