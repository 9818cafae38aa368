#pragma once
// Every value an export template holds, its fields and their test fields included, in one
// comparable list: taken before and after an editor ran, it tells whether the editor changed
// anything at all. Nothing when any of it could not be read.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/Handles.h"

#include <QStringList>

#include <optional>

namespace desk {

[[nodiscard]] std::optional<QStringList>
exportTemplateSnapshot(const ExportTemplateHandle& exportTemplate);

// The same values as a store compares them, by the template's field table
// (RecordStoreExportTemplate.h). Nothing when any of it could not be read: a value that
// failed is not an empty one, nor a field list that broke off the whole list.
[[nodiscard]] std::optional<StoredValues>
exportTemplateValues(qvlink::IExportTemplate& exportTemplate);

} // namespace desk
