// Definitions the logon session fetches whole: the index definitions of a report profile,
// its report definition and one of its export templates.
#include "qvlink/core/session/CQuivClient.h"

#include "qvlink/core/records/CIndexDefinition.h"
#include "qvlink/core/records/CQuivExportTemplate.h"
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/session/CatalogueReplies.h"
#include "qvlink/core/session/CatalogueRequests.h"

#include <limits>

namespace qvlink {

using namespace catalogue;

namespace {

// Request M asks for no count: the records are bounded by the bytes received alone.
constexpr std::int32_t kAnyCount = std::numeric_limits<std::uint16_t>::max();

} // namespace

std::optional<std::vector<CIndexDefinition>>
CQuivClient::RetrieveIndexDefinitions(std::string_view profile)
{
    const auto reply = CatalogueReply(kIndexDefinitions, profileName(profile));
    if (!reply) return std::nullopt;
    bool ok = true;
    auto list = readRecordList<CIndexDefinition>(
        *reply, FullIndexRecord::Size, kAnyCount, [&](WireReader& r, std::size_t at) {
            FullIndexRecord record;
            ok = record.decode(r, at) && ok;
            return ok ? CIndexDefinition(record) : CIndexDefinition();
        });
    if (!ok) return std::nullopt;
    return list;
}

std::unique_ptr<CReportDefinition> CQuivClient::RetrieveReportDefinition(std::string_view profile)
{
    const auto reply = CatalogueReply(kReportDefinition, profileName(profile));
    if (!reply) return nullptr;
    WireReader r(*reply);
    ReportDefinitionBody body;
    if (!body.decode(r, 8) || !r.ok()) return nullptr;
    return std::make_unique<CReportDefinition>(body);
}

std::unique_ptr<CQuivExportTemplate>
CQuivClient::RetrieveExportTemplate(std::string_view profile, std::string_view templateName)
{
    const auto reply = CatalogueReply(kExportTemplate, exportTemplate(profile, templateName));
    if (!reply) return nullptr;
    WireReader r(*reply);
    EXPORT_TEMPLATE record;
    if (!record.decode(r, 4) || !r.ok()) return nullptr;
    return std::make_unique<CQuivExportTemplate>(record);
}

} // namespace qvlink
