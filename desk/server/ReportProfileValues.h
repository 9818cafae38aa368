#pragma once
// A report profile as a save compares it against what the server holds: each setting by its
// name, and each report identifier and each index definition (with its fields) as a row of its
// own, keyed by its name, so that two administrators' changes to different identifiers or
// definitions both survive and only the same one changed by both is asked about.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/RecordFields.h"

#include <optional>
#include <string_view>

class QWidget;

namespace qvlink {
struct IReportProfile;
} // namespace qvlink

namespace desk {

namespace profilefield {
// The report identification criteria, which name the identifiers' values.
inline constexpr std::string_view Criteria = "Identification Criteria";
// A row per identifier ("Report Identifier ID:ONE": its sequence, row, column and length) and
// per index definition ("Index ACCOUNT": its number, type, flags, fields and test fields).
inline constexpr std::string_view Identifier = "Report Identifier ";
inline constexpr std::string_view Index = "Index ";
} // namespace profilefield

// The key of an identifier's or a definition's row.
[[nodiscard]] QString identifierKey(const QString& name);
[[nodiscard]] QString indexKey(const QString& name);

// The values of the profile's field table (RecordStoreReportProfile.h); nothing, and what the
// call said, when a call of the read failed: a value not read is no value to compare.
[[nodiscard]] FieldsRead reportProfileValues(qvlink::IReportProfile& profile);

// Makes `into` hold `values` where it holds other ones: the settings are written, an
// identifier or index definition the values lack is deleted, and one whose row differs from
// `into`'s is copied from `rowsFrom` (the other profile object the merge took it from), each
// member as that one holds it. False when a read or a write failed, or `rowsFrom` does not hold
// the row as the values name it.
[[nodiscard]] bool writeReportProfileValues(qvlink::IReportProfile& into,
                                            const StoredValues& values,
                                            qvlink::IReportProfile& rowsFrom);

// Gives the boxes of a dialog that edits the profile's fields (its archive settings, its
// overlay) their widths, as the profile's field table gives them.
void setReportProfileWidths(QWidget& dialog);

} // namespace desk
