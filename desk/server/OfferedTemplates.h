#pragma once
// The export templates offered to the logged-on user for a version's report profile, as the
// report window's mode list and the export dialog's template list show them.
#include "desk/server/Handles.h"

#include <QStringList>

#include <optional>

namespace desk {

// In the server's order: the user's assigned templates, or every template of the profile
// when none is assigned. Nothing when the user's list object cannot be made.
[[nodiscard]] std::optional<QStringList> offeredExportTemplates(const ReportVersionHandle& version);

// Whether the name is one of the words the export dialogs and the report window's mode list
// use beside template names: "Entire Page" and "None" for no template, and "New" and "Copy",
// the Descriptions by which the definition dialog opens a template as a new one or a copy. A
// template stored under one would open as what the word says, or could not be picked.
[[nodiscard]] bool reservedTemplateName(QString name);

// Every template of the version's report profile, in the server's order; nothing when the
// list could not be read whole.
[[nodiscard]] std::optional<QStringList> exportTemplateNames(qvlink::IReportVersion& version);
[[nodiscard]] std::optional<QStringList> exportTemplateNames(const ReportVersionHandle& version);

} // namespace desk
