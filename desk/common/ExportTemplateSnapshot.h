#pragma once
// Every value an export template holds, its fields and their test fields included, in one
// comparable list: taken before and after an editor ran, it tells whether the editor changed
// anything at all.
#include "desk/common/ChangedElsewhere.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QStringList>

namespace desk {

[[nodiscard]] QStringList exportTemplateSnapshot(qvlink::IExportTemplate& exportTemplate);

// The same values as a store weighs them: each setting of the template by its name, and its
// fields, with their test fields, as the one value "Fields" (the fields go to the server
// with their template, so they are kept or replaced together).
[[nodiscard]] StoredValues exportTemplateValues(qvlink::IExportTemplate& exportTemplate);
inline const QString kExportTemplateFields = QStringLiteral("Fields");
// Writes the settings among `values` (not the fields) into the template.
void writeExportTemplateSettings(qvlink::IExportTemplate& exportTemplate,
                                 const StoredValues& values);

} // namespace desk
