/*
 * Moves an export template between its fixed wire record and an object that callers edit. decode
 * fills an EXPORT_TEMPLATE from two offset tables and then a counted run of slots; the
 * CQuivExportTemplate constructor turns that into its own members and one CQuivExportField per
 * slot. GetExpTempDef goes the other way, and encode lays the result out again. Both directions
 * share the tables, so an offset changed there changes reading and writing together.
 */
#include "qvlink/core/records/CQuivExportTemplate.h"
#include "qvlink/core/wire/FieldWidth.h"

#include "qvlink/core/wire/RecordLayout.h"
#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>

namespace qvlink {

namespace {
using X = EXPORT_TEMPLATE;
// Offset, width and member of each text. The hole from 57 to 60 belongs to the two row counts in
// kRows, which need their own table because FieldAt is typed by the member.
constexpr FieldAt<X, std::string> kTexts[] = {
    {0, widths::ProfileName.width, &X::pcRptName},
    {8, widths::TemplateName.width, &X::description},
    {39, 2, &X::exportMethod},
    {41, 2, &X::flagStartApp},
    {43, 14, &X::applName},
    {61, 2, &X::flagQuote},
    {63, widths::QuoteChar.width, &X::quoteChar},
    {65, widths::SeparatorChar.width, &X::sepChar},
    {67, widths::TargetDataDir.width, &X::targetDataDir},
    {322, widths::TargetDataFile.width, &X::targetDataFile},
    {336, 2, &X::flagPassDataFile},
    {338, 2, &X::flagCollapseData},
    {340, 2, &X::exportHeadings},
    {342, 9, &X::owner},
};
constexpr FieldAt<X, std::int16_t> kRows[] = {{57, 2, &X::headerRows}, {59, 2, &X::footerRows}};
// The last text, owner, ends at 342 + 9 = 351. The count takes four bytes, so slot 0 starts at 355
// and slot i at 355 + i * EXPORT_FIELD::Size.
constexpr std::size_t FieldCountAt = 351;
constexpr std::size_t FieldSlotsAt = 355;
} // namespace

bool EXPORT_TEMPLATE::decode(WireReader& r, std::size_t at)
{
    // Covers only the part before the slots, so a record cut off after its used slots can still
    // decode.
    if (!r.require(at, FieldSlotsAt)) return false;
    readFields(r, at, *this, kTexts);
    readFields(r, at, *this, kRows);
    const std::int32_t count = r.i32(at + FieldCountAt);
    // Tested before the cast below: -1 as a size_t would be huge, and the min would turn it into
    // 32 slots.
    if (count < 0) {
        r.fail();
        return false;
    }
    // The slots lie inside this fixed record, so a count past them reads every slot and
    // shifts nothing that follows.
    fields.assign(std::min(static_cast<std::size_t>(count), FieldSlots), EXPORT_FIELD{});
    for (std::size_t i = 0; i < fields.size() && r.ok(); ++i)
        fields[i].decode(r, at + FieldSlotsAt + i * EXPORT_FIELD::Size);
    return r.ok();
}

void EXPORT_TEMPLATE::encode(WireWriter& w, std::size_t at) const
{
    const std::size_t count = std::min(fields.size(), FieldSlots);
    // Must come first: it zeroes the whole record, slots past count included, and the fields are
    // then written over it.
    w.bytes(at, std::string(Size, '\0'));
    writeFields(w, at, *this, kTexts);
    writeFields(w, at, *this, kRows);
    w.i32(at + FieldCountAt, static_cast<std::int32_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        fields[i].encode(w, at + FieldSlotsAt + i * EXPORT_FIELD::Size);
}

// Only the description is trimmed; the other texts stay as the record has them. Headings become 1
// only for a text that starts with '1', so an empty one gives 0.
CQuivExportTemplate::CQuivExportTemplate(const EXPORT_TEMPLATE& record)
    : pcRptName_(record.pcRptName), description_(trimRight(record.description)),
      exportMethod_(record.exportMethod), flagStartApp_(record.flagStartApp),
      applName_(record.applName), flagQuote_(record.flagQuote), quoteChar_(record.quoteChar),
      sepChar_(record.sepChar), targetDataDir_(record.targetDataDir),
      targetDataFile_(record.targetDataFile), flagPassDataFile_(record.flagPassDataFile),
      flagCollapseData_(record.flagCollapseData), headerRows_(record.headerRows),
      footerRows_(record.footerRows),
      exportHeadings_(!record.exportHeadings.empty() && record.exportHeadings.front() == '1'),
      owner_(record.owner)
{
    for (const EXPORT_FIELD& slot : record.fields)
        fields_.append(CQuivExportField(slot), MaxFields);
}

void CQuivExportTemplate::GetExpTempDef(EXPORT_TEMPLATE& record) const
{
    record.pcRptName = pcRptName_;
    record.description = description_;
    record.exportMethod = exportMethod_;
    record.flagStartApp = flagStartApp_;
    record.applName = applName_;
    record.headerRows = headerRows_;
    record.footerRows = footerRows_;
    record.flagQuote = flagQuote_;
    record.quoteChar = quoteChar_;
    record.sepChar = sepChar_;
    record.targetDataDir = targetDataDir_;
    record.targetDataFile = targetDataFile_;
    record.flagPassDataFile = flagPassDataFile_;
    record.flagCollapseData = flagCollapseData_;
    // Any non-zero value means headings on, as the automation layer may store any long.
    record.exportHeadings = std::string(1, exportHeadings_ != 0 ? '1' : '0');
    record.owner = owner_;
    // Drops the slots a reused record may still hold, so that it ends up with this list alone.
    record.fields.clear();
    for (const auto& field : fields_) {
        EXPORT_FIELD slot;
        field->GetExportFieldDef(slot);
        record.fields.push_back(std::move(slot));
    }
}

CQuivExportField* CQuivExportTemplate::GetExportField(std::int32_t n) const
{
    return fields_.at(n);
}

CQuivExportField* CQuivExportTemplate::GetExportFieldForFieldNum(std::int32_t k) const
{
    return fields_.findFirst([k](const CQuivExportField& f) { return f.FieldNumber() == k; });
}

CQuivExportField* CQuivExportTemplate::NewExportField()
{
    CQuivExportField field;
    // The size is read before the append, so the first field gets number 0 and the fourth gets 3.
    field.FieldNumber(static_cast<std::int32_t>(fields_.size()));
    return fields_.append(std::move(field), MaxFields);
}

int CQuivExportTemplate::DeleteExportField(std::string_view columnName)
{
    return fields_.removeFirst(
               [columnName](const CQuivExportField& f) { return f.ColumnName() == columnName; })
               ? 1
               : 0;
}

} // namespace qvlink
