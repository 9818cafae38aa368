#pragma once
// The records clients send to store a definition, read into the catalogue's own types.
// Read field by field from the protocol's tables, as the server writes them in
// CatalogueRecords.cpp, rather than through the client's classes.
#include "testserver/MasterIndexCatalogue.h"
#include "testserver/ReportCatalogue.h"

#include <optional>
#include <string>
#include <string_view>

namespace testserver::records {

// A report definition body (record, counts, identifiers, index definitions) that fills
// exactly `body`: the profile's definition with no versions and no templates. Nothing for
// counts outside 0..10, an empty name or bytes that do not add up.
std::optional<Profile> readReportDefinitionBody(std::string_view body);

// The 699 bytes of a stored master index: its name, assignments and fields (no keys).
// Nothing for counts above nine or an empty name.
std::optional<MasterIndex> readMasterIndexDefinition(std::string_view record);

// The export template record with the report profile it belongs to. Nothing for a field
// or test field count out of range or an empty name.
struct StoredTemplate {
    std::string profile;
    ExportTemplateDef definition;
};
std::optional<StoredTemplate> readExportTemplate(std::string_view record);

} // namespace testserver::records
