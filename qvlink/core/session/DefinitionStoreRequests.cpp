#include "qvlink/core/session/DefinitionStoreRequests.h"

#include "qvlink/core/transport/RequestPayload.h"
#include "qvlink/core/transport/VariablePayload.h"
#include "qvlink/core/wire/FieldWidth.h"

namespace qvlink::administration {

namespace {

constexpr std::size_t kUserIdWidth = widths::UserId.width;
constexpr std::size_t kProfileWidth = widths::ProfileName.width;
constexpr std::size_t kMasterIndexWidth = widths::MasterIndexName.width;
constexpr std::size_t kTemplateNameWidth = widths::TemplateName.width;
constexpr std::size_t kOverlayHeader = 274;

bool fits(std::string_view id, std::size_t width)
{
    return id.size() < width;
}

// One record written on its own, to be appended to a growing payload.
template <class Record> std::string encoded(const Record& record, std::size_t size)
{
    WireWriter w(size);
    record.encode(w, 0);
    return w.take();
}

} // namespace

std::optional<std::string> reportDefinition(const ReportDefinitionBody& body, std::int32_t insert)
{
    VariablePayload p;
    if (!fits(body.record.pcRptName, kProfileWidth)) p.refuse();
    // The identification criteria are one text of criteria parted by "^": cut, the last one
    // would test a shorter value and those after it would be lost, so a text that does not
    // fit refuses the definition like a name does.
    if (!fits(body.record.dataValue, widths::IdentificationCriteria.width)) p.refuse();
    for (const ReportIdentifierRecord& id : body.identifiers)
        if (!fits(id.idName, ReportIdentifierRecord::IdNameWidth)) p.refuse();
    // An index definition is named by its name too (deleted, searched and assigned by it).
    for (const CSerIndexDef& def : body.indexDefinitions)
        if (!fits(def.header.indexName, REPORT_INDEX_STR::NameWidth)) p.refuse();
    p.i32(insert);
    p.bytes(encoded(body.record, ReportDefinitionRecord::Size));
    p.i32(static_cast<std::int32_t>(body.identifiers.size()));
    p.i32(static_cast<std::int32_t>(body.indexDefinitions.size()));
    for (const ReportIdentifierRecord& id : body.identifiers)
        p.bytes(encoded(id, ReportIdentifierRecord::Size));
    for (const CSerIndexDef& def : body.indexDefinitions)
        p.bytes(encoded(def, def.size()));
    return p.take();
}

std::optional<std::string> overlayChunk(bool first, bool last, std::uint32_t total,
                                        std::string_view name, std::int32_t directoryFlag,
                                        std::string_view data)
{
    RequestPayload p(first ? kOverlayHeader : 8);
    p.i32(0, first ? 1 : 0).i32(4, last ? 1 : 0);
    if (first) p.u32(8, total).text(12, kOverlayNameWidth, name).i32(270, directoryFlag);
    auto out = p.take();
    if (out) out->append(data);
    return out;
}

std::optional<std::string> masterIndexDef(const CQuivMasterIndex& index)
{
    const MasterIndexRecord record(index);
    bool fitsAll = fits(record.name, kMasterIndexWidth);
    for (const auto& a : record.assigned)
        fitsAll = fitsAll && fits(a.ProfileName(), kProfileWidth);
    WireWriter w(MasterIndexRecord::StoredSize);
    // More entries than the request has slots for refuse it, rather than store a part.
    if (!fitsAll || !record.encode(w, 0)) return std::nullopt;
    return w.take();
}

std::optional<std::string> deleteMasterIndexDef(std::string_view id)
{
    return RequestPayload(21).text(0, kMasterIndexWidth, id).take();
}

std::optional<std::string> exportTemplate(const CQuivExportTemplate& t)
{
    EXPORT_TEMPLATE record;
    t.GetExpTempDef(record);
    if (!fits(record.pcRptName, kProfileWidth) || !fits(record.description, kTemplateNameWidth) ||
        !fits(record.owner, kUserIdWidth) || record.fields.size() > EXPORT_TEMPLATE::FieldSlots)
        return std::nullopt;
    return encoded(record, EXPORT_TEMPLATE::Size);
}

std::optional<std::string> userTemplateList(std::string_view userId, std::string_view profile,
                                            const std::vector<CQuivExpTempInfo>& list)
{
    RequestPayload p(kUserTemplateListSize);
    // The request has room for 1000 names: a longer list would be stored cut short.
    if (list.size() > kMaxUserTemplates) return std::nullopt;
    p.u16(0, static_cast<std::uint16_t>(list.size()))
        .text(2, kUserIdWidth, userId)
        .text(11, kProfileWidth, profile);
    for (std::size_t i = 0; i < list.size(); ++i)
        p.text(19 + i * kTemplateNameWidth, kTemplateNameWidth, list[i].ExpTempName());
    return p.take();
}

} // namespace qvlink::administration
