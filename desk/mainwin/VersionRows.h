#pragma once
// A report version's row in the list: the texts it shows (the catalogue date and time, the
// size grouped by threes, the version number right-aligned in ten characters, so that the
// text order of the column is the numeric order), the number and size it holds as typed
// values for the commands and the column sorts, and the retrieval limit that bounds how
// many versions are listed.
#include "desk/common/VersionSize.h"
#include "desk/common/VersionStamp.h"
#include "platform/ui/ListView.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk::versions {

// The columns (0-based) of the values, and the roles that hold them.
inline constexpr int kSizeColumn = 3;
inline constexpr int kVersionColumn = 4;
inline constexpr int kNumberRole = ui::ListItem::FirstValueRole;
inline constexpr int kSizeRole = ui::ListItem::FirstValueRole + 1;
inline constexpr int kCatalogDateRole = ui::ListItem::FirstValueRole + 2;
inline constexpr int kCatalogTimeRole = ui::ListItem::FirstValueRole + 3;

// A version as its row holds it.
struct VersionValues {
    std::int32_t number = 0;
    VersionSize size = 0;
};

// What a version's row shows besides its size and number.
struct VersionDates {
    QString catalogued; // CatalogDateTime
    QString reportDate;
    QString reportTime;
};

// Adds a version's row whole: its dates, the "Size" and "Version" texts, and the values kept
// beside them, the catalogue stamp among them.
ui::ListItem* addVersionRow(ui::ListView& list, const VersionDates& dates,
                            const VersionValues& values, const VersionStamp& stamp);
// The same row made in a batch, to join its list with the batch.
ui::ListItem* addVersionRow(ui::RowBatch& rows, const VersionDates& dates,
                            const VersionValues& values, const VersionStamp& stamp);
// The values a version row holds; nothing for a row that holds none.
[[nodiscard]] std::optional<VersionValues> versionValuesOf(const ui::ListItem& row);
// The catalogue stamp a version row holds; nothing for a row that holds none.
[[nodiscard]] std::optional<VersionStamp> versionStampOf(const ui::ListItem& row);

inline constexpr std::int32_t kAllVersions = 2147483647;

// The date, one blank and the time without its last four characters (hundredths). A time
// of fewer than four characters has no part to show: the date and the blank remain.
[[nodiscard]] QString CatalogDateTime(const QString& date, const QString& time);
// Right-aligned in exactly ten characters; a longer text keeps its first ten.
[[nodiscard]] QString VersionText(std::int32_t version);
// "All" (any case) lists every version; otherwise the number the text begins with, halves
// rounded to the even neighbour, 0 for a text that begins with no number. A number beyond
// 32 bits is taken as the largest (or, negative, as 0): nobody can list more anyway.
[[nodiscard]] std::int32_t RetrievalLimit(const QString& text);

} // namespace desk::versions
