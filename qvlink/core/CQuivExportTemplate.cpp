/*
 * Converts a whole export template, its settings and its list of columns, between wire bytes, an
 * EXPORT_TEMPLATE record and the editable object. Decoding reads the fixed head, then the count,
 * then that many column slots, each handled by EXPORT_FIELD with its own nested tests. The object
 * is built from such a record, is edited through its column methods, and gives a record back
 * through GetExpTempDef for encoding.
 */
#include "core/CQuivExportTemplate.h"

#include "core/TrimRight.h"

#include <algorithm>

namespace qvlink {

namespace {
// The owner field, 9 bytes from offset 342, ends here; four bytes of count follow and the column
// slots start at 355.
constexpr std::size_t FieldCountAt = 351;
constexpr std::size_t FieldSlotsAt = 355;
} // namespace

bool EXPORT_TEMPLATE::decode(WireReader& r, std::size_t at) {
    // Asks just for the head up to the first slot, not the full Size, so a message that stops
    // after its last used column is still readable. Each column then checks its own extent.
    if (!r.require(at, FieldSlotsAt)) return false;
    pcRptName = r.text(at + 0, 8);
    description = r.text(at + 8, 31);
    exportMethod = r.text(at + 39, 2);
    flagStartApp = r.text(at + 41, 2);
    applName = r.text(at + 43, 14);
    headerRows = r.i16(at + 57);
    footerRows = r.i16(at + 59);
    flagQuote = r.text(at + 61, 2);
    quoteChar = r.text(at + 63, 2);
    sepChar = r.text(at + 65, 2);
    targetDataDir = r.text(at + 67, 255);
    targetDataFile = r.text(at + 322, 14);
    flagPassDataFile = r.text(at + 336, 2);
    flagCollapseData = r.text(at + 338, 2);
    exportHeadings = r.text(at + 340, 2);
    owner = r.text(at + 342, 9);
    const std::int32_t count = r.i32(at + FieldCountAt);
    // A count outside 0 to FieldSlots is refused before it sizes the list of columns.
    if (count < 0 || static_cast<std::size_t>(count) > FieldSlots) {
        r.fail();
        return false;
    }
    fields.assign(static_cast<std::size_t>(count), EXPORT_FIELD{});
    // Stops at the first column that fails to decode. The columns behind it keep their default
    // values, so the record must not be used when this returns false.
    for (std::size_t i = 0; i < fields.size() && r.ok(); ++i)
        fields[i].decode(r, at + FieldSlotsAt + i * EXPORT_FIELD::Size);
    return r.ok();
}

void EXPORT_TEMPLATE::encode(WireWriter& w, std::size_t at) const {
    // Columns beyond the slots are left out, and the count written below is the capped one, in
    // step with the loop.
    const std::size_t count = std::min(fields.size(), FieldSlots);
    // Unlike decode, which accepts a shorter record, this writes the full Size. The zeros must
    // come before the fields, which are then laid over them.
    w.bytes(at, std::string(Size, '\0'));
    w.text(at + 0, 8, pcRptName);
    w.text(at + 8, 31, description);
    w.text(at + 39, 2, exportMethod);
    w.text(at + 41, 2, flagStartApp);
    w.text(at + 43, 14, applName);
    w.i16(at + 57, headerRows);
    w.i16(at + 59, footerRows);
    w.text(at + 61, 2, flagQuote);
    w.text(at + 63, 2, quoteChar);
    w.text(at + 65, 2, sepChar);
    w.text(at + 67, 255, targetDataDir);
    w.text(at + 322, 14, targetDataFile);
    w.text(at + 336, 2, flagPassDataFile);
    w.text(at + 338, 2, flagCollapseData);
    w.text(at + 340, 2, exportHeadings);
    w.text(at + 342, 9, owner);
    w.i32(at + FieldCountAt, static_cast<std::int32_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        fields[i].encode(w, at + FieldSlotsAt + i * EXPORT_FIELD::Size);
}

// The headings flag changes form here: text starting with '1' turns headings on, while empty text
// or another first character turns them off. Only the description is trimmed; the other texts are
// taken as the record has them.
CQuivExportTemplate::CQuivExportTemplate(const EXPORT_TEMPLATE& record)
    : pcRptName_(record.pcRptName), description_(trimRight(record.description)),
      exportMethod_(record.exportMethod), flagStartApp_(record.flagStartApp),
      applName_(record.applName), flagQuote_(record.flagQuote), quoteChar_(record.quoteChar),
      sepChar_(record.sepChar), targetDataDir_(record.targetDataDir),
      targetDataFile_(record.targetDataFile), flagPassDataFile_(record.flagPassDataFile),
      flagCollapseData_(record.flagCollapseData), headerRows_(record.headerRows),
      footerRows_(record.footerRows),
      exportHeadings_(!record.exportHeadings.empty() && record.exportHeadings.front() == '1'),
      owner_(record.owner) {
    for (const EXPORT_FIELD& slot : record.fields)
        fields_.append(CQuivExportField(slot), MaxFields);
}

void CQuivExportTemplate::GetExpTempDef(EXPORT_TEMPLATE& record) const {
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
    // Drops the columns of an earlier use, so that the record ends up with this template's columns
    // alone.
    record.fields.clear();
    for (const auto& field : fields_) {
        EXPORT_FIELD slot;
        field->GetExportFieldDef(slot);
        record.fields.push_back(std::move(slot));
    }
}

CQuivExportField* CQuivExportTemplate::GetExportField(std::int32_t n) const {
    // The bound is the number of columns, but the lookup goes by field number, not by position.
    // With three columns, n = 3 gives null and n = 2 gives the column numbered 2, wherever it
    // stands in the list. GetExportFieldForFieldNum has no such bound.
    if (n >= static_cast<std::int32_t>(fields_.size())) return nullptr;
    return GetExportFieldForFieldNum(n);
}

CQuivExportField* CQuivExportTemplate::GetExportFieldForFieldNum(std::int32_t k) const {
    return fields_.findFirst([k](const CQuivExportField& f) { return f.FieldNumber() == k; });
}

CQuivExportField* CQuivExportTemplate::NewExportField() {
    CQuivExportField field;
    // Numbers start at 0: the size is taken before the append, so the third column gets number 2.
    field.FieldNumber(static_cast<std::int32_t>(fields_.size()));
    return fields_.append(std::move(field), MaxFields);
}

// Removes the first column whose name matches exactly and returns 1, or 0 when none does. The
// remaining columns keep their numbers.
int CQuivExportTemplate::DeleteExportField(std::string_view columnName) {
    return fields_.removeFirst(
               [columnName](const CQuivExportField& f) { return f.ColumnName() == columnName; })
               ? 1
               : 0;
}

} // namespace qvlink
