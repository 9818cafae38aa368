#pragma once
// A report profile as a save compares it against what the server holds: each setting by its
// name, the report identifiers with their criteria as the one value "Report Identifiers"
// and the index definitions with their fields as the one value "Indexes" (each travels in
// the definition as one list, so it is kept or replaced whole).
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
inline constexpr std::string_view Identifiers = "Report Identifiers";
inline constexpr std::string_view Indexes = "Indexes";
} // namespace profilefield
inline const QString kProfileIdentifiers = QString::fromLatin1(profilefield::Identifiers);
inline const QString kProfileIndexes = QString::fromLatin1(profilefield::Indexes);

// The report identifiers with their criteria, and the index definitions with their fields,
// each as one value; nothing, and what the call said, when a call of the read failed.
[[nodiscard]] FieldValue profileIdentifiersValue(qvlink::IReportProfile& profile);
[[nodiscard]] FieldValue profileIndexesValue(qvlink::IReportProfile& profile);

// The values of the profile's field table (RecordStoreReportProfile.h); nothing, and what the
// call said, when a call of the read failed: a value not read is no value to compare.
[[nodiscard]] FieldsRead reportProfileValues(qvlink::IReportProfile& profile);

// Makes `into` hold `values` where it holds other ones: the settings are written, and the
// report identifiers, when they differ, are copied from `identifiersFrom` (the profile whose
// identifiers `values` names). The index definitions are not written: the caller stores
// through the profile whose indexes the values keep. False when a write failed, or a read
// of the identifiers to copy.
[[nodiscard]] bool writeReportProfileValues(qvlink::IReportProfile& into,
                                            const StoredValues& values,
                                            qvlink::IReportProfile& identifiersFrom);

// Gives the boxes of a dialog that edits the profile's fields (its archive settings, its
// overlay) their widths, as the profile's field table gives them.
void setReportProfileWidths(QWidget& dialog);

} // namespace desk
