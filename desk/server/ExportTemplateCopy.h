#pragma once
// A copy of an export template in a new object of the same report version: every setting,
// field and test field, its name and owner included. The template list builds a named copy
// from it; the report window keeps one while the definition dialog works on the template, so
// that a cancelled dialog takes back only what it changed.
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <optional>

namespace desk {

struct ExportTemplateCopy {
    com::ComPtr<qvlink::IExportTemplate> templ;
    // The member that failed ("CreateExportField Failure", ...) when there is no copy.
    std::optional<QString> failure;
};

[[nodiscard]] ExportTemplateCopy copyExportTemplate(qvlink::IReportVersion& version,
                                                    qvlink::IExportTemplate& from);

} // namespace desk
