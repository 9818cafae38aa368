#pragma once
// Every value an export template holds, its fields and their test fields included, in one
// comparable list: taken before and after an editor ran, it tells whether the editor changed
// anything at all. Nothing when any of it could not be read.
#include "desk/common/ChangedElsewhere.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QStringList>

#include <optional>

namespace desk {

[[nodiscard]] std::optional<QStringList>
exportTemplateSnapshot(qvlink::IExportTemplate& exportTemplate);

// The same values as a store weighs them: each setting of the template by its name, and its
// fields, with their test fields, as the one value "Fields" (the fields go to the server
// with their template, so they are kept or replaced together). Nothing when any of it could
// not be read: a value that failed is not an empty one, nor a field list that broke off the
// whole list.
[[nodiscard]] std::optional<StoredValues>
exportTemplateValues(qvlink::IExportTemplate& exportTemplate);
// The values a later store weighs against as loaded. When the template could not be read
// whole, none: that store then asks about every value the two sides hold differently rather
// than take the server's for another user's change.
[[nodiscard]] StoredValues exportTemplateLoaded(qvlink::IExportTemplate& exportTemplate);
inline const QString kExportTemplateFields = QStringLiteral("Fields");
// The keys of the settings the definition dialog's rule on a merged template looks at.
inline constexpr const char* kExportTemplateQuote = "Quote";
inline constexpr const char* kExportTemplateQuoteChar = "Quote Character";
// Writes the settings among `values` (not the fields) into the template; false when one of
// them did not go in (the template is then not to be stored).
[[nodiscard]] bool writeExportTemplateSettings(qvlink::IExportTemplate& exportTemplate,
                                               const StoredValues& values);

} // namespace desk
