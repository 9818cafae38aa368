#pragma once
// An export template: how the lines of a report page become a data file (the columns to
// take, how to quote, separate and head them, and where the file goes).
#include "qvlink/core/records/CQuivExportField.h"
#include "qvlink/core/records/ElementList.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// Export template record (22819 bytes): the reply that fetches a template and the request
// that stores one.
struct EXPORT_TEMPLATE {
    static constexpr std::size_t Size = 22819;
    static constexpr std::size_t FieldSlots = 32;

    std::string pcRptName;
    std::string description;
    std::string exportMethod;
    std::string flagStartApp;
    std::string applName;
    std::int16_t headerRows = 0;
    std::int16_t footerRows = 0;
    std::string flagQuote;
    std::string quoteChar;
    std::string sepChar;
    std::string targetDataDir;
    std::string targetDataFile;
    std::string flagPassDataFile;
    std::string flagCollapseData;
    std::string exportHeadings;
    std::string owner;
    // The used slots; their number is the count at offset 351.
    std::vector<EXPORT_FIELD> fields;

    bool operator==(const EXPORT_TEMPLATE&) const = default;
    // Reads the record at `at`: the fixed part and the used slots must be there, the
    // unused slots need not. A field count outside 0..32 fails the record.
    bool decode(WireReader& r, std::size_t at = 0);
    // Writes all 22819 bytes, at most the 32 slots there are; unused slots are zero.
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// Keeps its own fields instead of a record: its export fields are objects it shares with
// callers rather than the record's slots, and the headings flag keeps any number it is given
// where the record holds "1" or "0".
class CQuivExportTemplate {
public:
    static constexpr std::size_t MaxFields = EXPORT_TEMPLATE::FieldSlots;

    CQuivExportTemplate() = default;
    // Every field (description trimmed) and one export field per used slot.
    explicit CQuivExportTemplate(const EXPORT_TEMPLATE& record);

    // Writes every field, "1" or "0" for the headings and one slot per export field.
    void GetExpTempDef(EXPORT_TEMPLATE& record) const;

    std::string PcRptName() const { return pcRptName_; }
    void PcRptName(std::string_view v) { pcRptName_ = v; }
    std::string Description() const { return description_; }
    void Description(std::string_view v) { description_ = v; }
    std::string ExportMethod() const { return exportMethod_; }
    void ExportMethod(std::string_view v) { exportMethod_ = v; }
    std::string FlagStartApp() const { return flagStartApp_; }
    void FlagStartApp(std::string_view v) { flagStartApp_ = v; }
    std::string ApplName() const { return applName_; }
    void ApplName(std::string_view v) { applName_ = v; }
    std::string FlagQuote() const { return flagQuote_; }
    void FlagQuote(std::string_view v) { flagQuote_ = v; }
    std::string QuoteChar() const { return quoteChar_; }
    void QuoteChar(std::string_view v) { quoteChar_ = v; }
    std::string SepChar() const { return sepChar_; }
    void SepChar(std::string_view v) { sepChar_ = v; }
    std::string TargetDataDir() const { return targetDataDir_; }
    void TargetDataDir(std::string_view v) { targetDataDir_ = v; }
    std::string TargetDataFile() const { return targetDataFile_; }
    void TargetDataFile(std::string_view v) { targetDataFile_ = v; }
    std::string FlagPassDataFile() const { return flagPassDataFile_; }
    void FlagPassDataFile(std::string_view v) { flagPassDataFile_ = v; }
    std::string FlagCollapseData() const { return flagCollapseData_; }
    void FlagCollapseData(std::string_view v) { flagCollapseData_ = v; }
    std::int16_t HeaderRows() const { return headerRows_; }
    void HeaderRows(std::int16_t rows) { headerRows_ = rows; }
    std::int16_t FooterRows() const { return footerRows_; }
    void FooterRows(std::int16_t rows) { footerRows_ = rows; }
    std::int32_t ExportHeadings() const { return exportHeadings_; }
    void ExportHeadings(std::int32_t on) { exportHeadings_ = on; }
    std::string Owner() const { return owner_; }
    void Owner(std::string_view v) { owner_ = v; }

    std::size_t NumFields() const { return fields_.size(); }
    // The export fields in list order, shared with the template, which keeps them.
    std::vector<std::shared_ptr<CQuivExportField>> ExportFieldsVec() const
    {
        return {fields_.begin(), fields_.end()};
    }
    // The n-th export field held, counted from 0, whatever its field number: another client
    // may store numbers with gaps (0 and 2), and a walk that asked for the numbers 0, 1, ...
    // would end at the gap as if the fields ended there.
    CQuivExportField* GetExportField(std::int32_t n) const;
    // The first export field numbered k, or null.
    CQuivExportField* GetExportFieldForFieldNum(std::int32_t k) const;
    // Appends a new export field numbered with its position; null when 32 are held.
    CQuivExportField* NewExportField();
    // 1 when the first field of that column name was deleted, else 0. The others keep
    // their numbers.
    int DeleteExportField(std::string_view columnName);

private:
    std::string pcRptName_;
    std::string description_;
    std::string exportMethod_;
    std::string flagStartApp_;
    std::string applName_;
    std::string flagQuote_;
    std::string quoteChar_;
    std::string sepChar_;
    std::string targetDataDir_;
    std::string targetDataFile_;
    std::string flagPassDataFile_;
    std::string flagCollapseData_;
    std::int16_t headerRows_ = 0;
    std::int16_t footerRows_ = 0;
    std::int32_t exportHeadings_ = 1;
    std::string owner_;
    ElementList<CQuivExportField> fields_;
};

} // namespace qvlink
