#pragma once
// What the report window's export pane asks of its version and of the template it holds,
// beyond a value read or written alone (ExportTemplateCalls.h): the right to use templates, a
// template, field or test field made or fetched with what the server answered, and the
// template's fields and a field's test fields by number and name, read whole or not at all.
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace desk {

// Whether the version's report offers export templates to the logged-on user: 1 when it does.
[[nodiscard]] ServerValue<std::int32_t> exportTemplatesAllowed(const ReportVersionHandle& version);

// A new object, none beside a failure or when the answer carried no object of its kind.
[[nodiscard]] ServerValue<ExportTemplateHandle>
createExportTemplate(const ReportVersionHandle& version);
[[nodiscard]] ServerValue<ExportFieldHandle>
createExportField(const ExportTemplateHandle& exportTemplate);
[[nodiscard]] ServerValue<ExportTestFieldHandle>
createExportTestField(const ExportFieldHandle& field);
// The template's field, or the field's test field, of that number, as `create...`.
[[nodiscard]] ServerValue<ExportFieldHandle>
fetchExportField(const ExportTemplateHandle& exportTemplate, std::int32_t number);
[[nodiscard]] ServerValue<ExportTestFieldHandle>
fetchExportTestField(const ExportFieldHandle& field, std::int32_t number);

// A field's or a test field's number and name.
struct ExportFieldEntry {
    std::int32_t number = 0;
    QString name{};
};
// The template's fields, or the field's test fields, in stored order. A list that broke off,
// or whose number or name could not be read, answers with the call that failed and no
// entries: a list cut short is no list of them.
[[nodiscard]] ServerValue<std::vector<ExportFieldEntry>>
exportFieldEntries(const ExportTemplateHandle& exportTemplate);
[[nodiscard]] ServerValue<std::vector<ExportFieldEntry>>
exportTestFieldEntries(const ExportFieldHandle& field);

} // namespace desk
