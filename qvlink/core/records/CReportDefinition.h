#pragma once
// A report definition (report profile): how the server archives and presents the reports
// of one profile, with its index definitions and report identification fields; and the
// body in which the server sends and receives it.
#include "qvlink/core/records/CIndexDefinition.h"
#include "qvlink/core/records/CQuivReportIdentifier.h"
#include "qvlink/core/records/ElementList.h"
#include "qvlink/core/wire/FieldWidth.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// The fixed part of a report definition.
struct ReportDefinitionRecord {
    static constexpr std::size_t Size = 930;
    static constexpr std::size_t FormOverlayWidth = widths::ProfileFormOverlay.width;

    std::string pcRptName;
    std::string description;
    std::string archGroup;
    std::int32_t dateRow = 0;
    std::int32_t dateColumn = 0;
    std::int32_t dateLength = 0;
    std::int32_t timeRow = 0;
    std::int32_t timeColumn = 0;
    std::int32_t timeLength = 0;
    std::int32_t maxVerToKeep = 0;
    std::string dataValue;
    std::string formOverlay;
    std::int32_t headerRows = 0;
    std::int32_t footerRows = 0;
    std::int32_t minVers = 0;
    std::int32_t maxVers = 0;
    std::int32_t cacheType = 0;
    std::int32_t cacheCount = 0;
    std::string repSepOnly;
    std::int32_t maxRptToKeep = 0;
    std::string currentExt;
    std::string autoPurge;
    std::string autoPurgeOption;
    std::int32_t autoPurgeValue = 0;
    std::string resourceID;
    std::string reportType;
    std::int32_t maxToKeep = 0;
    std::string fontName;
    std::int32_t fontSize = 0;
    std::string fontBold; // "1" or "0"
    std::int32_t overlayX = 0;
    std::int32_t overlayY = 0;
    std::int32_t overlayWidth = 0;
    std::int32_t overlayHeight = 0;

    bool operator==(const ReportDefinitionRecord&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// The whole definition as requests carry it: the record, the numbers of report
// identifiers (at 930) and of index definitions (at 934), the identifier records, then
// each index definition with its field and test field records.
struct ReportDefinitionBody {
    static constexpr std::size_t CountsSize = 8;
    static constexpr std::size_t MaxReportIdentifiers = 10;
    static constexpr std::size_t MaxIndexDefinitions = 10;

    ReportDefinitionRecord record;
    std::vector<ReportIdentifierRecord> identifiers;
    std::vector<CSerIndexDef> indexDefinitions;

    std::size_t size() const;
    bool operator==(const ReportDefinitionBody&) const = default;
    // Fails when a count is negative, above what a definition holds, or runs past the
    // bytes received.
    bool decode(WireReader& r, std::size_t at = 0);
    // The counts written are those of the lists.
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// The copy constructor is written out because a copy starts with the name-changed flag at
// 0; there is no assignment.
class CReportDefinition {
public:
    static constexpr std::size_t MaxIndexDefinitions = ReportDefinitionBody::MaxIndexDefinitions;
    static constexpr std::size_t MaxReportIdentifiers = ReportDefinitionBody::MaxReportIdentifiers;

    CReportDefinition() = default;
    // Every field from the body (texts without trailing white space, except ResourceID and
    // ReportType), one element per identifier and index definition in body order; both
    // flags 0.
    explicit CReportDefinition(const ReportDefinitionBody& body);
    // All fields and copies of both lists; the name-changed flag is 0.
    CReportDefinition(const CReportDefinition& other);
    CReportDefinition& operator=(const CReportDefinition&) = delete;

    // The fixed record: FontBold travels as "1" when non-zero, else "0".
    void GetReportDef(ReportDefinitionRecord& record) const;
    // The whole body, with every identifier and index definition in list order.
    ReportDefinitionBody GetReportDefinitionBody() const;

    std::string PcRptName() const { return fields_.pcRptName; }
    void PcRptName(std::string_view v) { fields_.pcRptName = v; }
    std::string Description() const { return fields_.description; }
    void Description(std::string_view v) { fields_.description = v; }
    std::string ArchGroup() const { return fields_.archGroup; }
    void ArchGroup(std::string_view v) { fields_.archGroup = v; }
    int DateRow() const { return fields_.dateRow; }
    void DateRow(int v) { fields_.dateRow = v; }
    int DateColumn() const { return fields_.dateColumn; }
    void DateColumn(int v) { fields_.dateColumn = v; }
    int DateLength() const { return fields_.dateLength; }
    void DateLength(int v) { fields_.dateLength = v; }
    int TimeRow() const { return fields_.timeRow; }
    void TimeRow(int v) { fields_.timeRow = v; }
    int TimeColumn() const { return fields_.timeColumn; }
    void TimeColumn(int v) { fields_.timeColumn = v; }
    int TimeLength() const { return fields_.timeLength; }
    void TimeLength(int v) { fields_.timeLength = v; }
    int MaxVerToKeep() const { return fields_.maxVerToKeep; }
    void MaxVerToKeep(int v) { fields_.maxVerToKeep = v; }
    std::string DataValue() const { return fields_.dataValue; }
    void DataValue(std::string_view v) { fields_.dataValue = v; }
    std::string FormOverlay() const { return fields_.formOverlay; }
    void FormOverlay(std::string_view v) { fields_.formOverlay = v; }
    int HeaderRows() const { return fields_.headerRows; }
    void HeaderRows(int v) { fields_.headerRows = v; }
    int FooterRows() const { return fields_.footerRows; }
    void FooterRows(int v) { fields_.footerRows = v; }
    int MinVers() const { return fields_.minVers; }
    void MinVers(int v) { fields_.minVers = v; }
    int MaxVers() const { return fields_.maxVers; }
    void MaxVers(int v) { fields_.maxVers = v; }
    int CacheType() const { return fields_.cacheType; }
    void CacheType(int v) { fields_.cacheType = v; }
    int CacheCount() const { return fields_.cacheCount; }
    void CacheCount(int v) { fields_.cacheCount = v; }
    std::string RepSepOnly() const { return fields_.repSepOnly; }
    void RepSepOnly(std::string_view v) { fields_.repSepOnly = v; }
    int MaxRptToKeep() const { return fields_.maxRptToKeep; }
    void MaxRptToKeep(int v) { fields_.maxRptToKeep = v; }
    std::string CurrentExt() const { return fields_.currentExt; }
    void CurrentExt(std::string_view v) { fields_.currentExt = v; }
    std::string AutoPurge() const { return fields_.autoPurge; }
    void AutoPurge(std::string_view v) { fields_.autoPurge = v; }
    std::string AutoPurgeOption() const { return fields_.autoPurgeOption; }
    void AutoPurgeOption(std::string_view v) { fields_.autoPurgeOption = v; }
    int AutoPurgeValue() const { return fields_.autoPurgeValue; }
    void AutoPurgeValue(int v) { fields_.autoPurgeValue = v; }
    std::string ResourceID() const { return fields_.resourceID; }
    void ResourceID(std::string_view v) { fields_.resourceID = v; }
    std::string ReportType() const { return fields_.reportType; }
    void ReportType(std::string_view v) { fields_.reportType = v; }
    int MaxToKeep() const { return fields_.maxToKeep; }
    void MaxToKeep(int v) { fields_.maxToKeep = v; }
    std::string FontName() const { return fields_.fontName; }
    void FontName(std::string_view v) { fields_.fontName = v; }
    int FontSize() const { return fields_.fontSize; }
    void FontSize(int v) { fields_.fontSize = v; }
    int OverlayX() const { return fields_.overlayX; }
    void OverlayX(int v) { fields_.overlayX = v; }
    int OverlayY() const { return fields_.overlayY; }
    void OverlayY(int v) { fields_.overlayY = v; }
    int OverlayWidth() const { return fields_.overlayWidth; }
    void OverlayWidth(int v) { fields_.overlayWidth = v; }
    int OverlayHeight() const { return fields_.overlayHeight; }
    void OverlayHeight(int v) { fields_.overlayHeight = v; }
    int FontBold() const { return fontBold_; }
    void FontBold(int v) { fontBold_ = v; }
    // Set while FormOverlay holds the path of a local picture rather than the server's
    // overlay name.
    int OverlayPath() const { return overlayPath_; }
    void OverlayPath(int v) { overlayPath_ = v; }
    // Set when the profile was renamed: a save then sends no overlay picture.
    int NameChanged() const { return nameChanged_; }
    void NameChanged(int v) { nameChanged_ = v; }

    int IndexDefinitionCount() const { return static_cast<int>(indexDefinitions_.size()); }
    int ReportIdentifierCount() const { return static_cast<int>(reportIdentifiers_.size()); }
    // Element n counted from 0, or null. Pointers stay valid while the list holds them.
    CIndexDefinition* GetIndexDefinition(int n) const { return indexDefinitions_.at(n); }
    CQuivReportIdentifier* GetReportIdentifier(int n) const { return reportIdentifiers_.at(n); }
    // Appends the element; null (nothing added) when the list already holds ten.
    CIndexDefinition* AddIndexDefinition(CIndexDefinition definition)
    {
        return indexDefinitions_.append(std::move(definition), MaxIndexDefinitions);
    }
    CQuivReportIdentifier* AddReportIdentifier(CQuivReportIdentifier identifier)
    {
        return reportIdentifiers_.append(std::move(identifier), MaxReportIdentifiers);
    }
    // Removes the first element whose (ID) name equals `name` exactly: 1, else 0.
    int DeleteIndexDefinition(std::string_view name);
    int DeleteReportIdentifier(std::string_view idName);
    // The owning pointer of an element this definition holds, for a caller that must keep
    // it beyond a change of the list or the definition's end; null for any other pointer.
    std::shared_ptr<CIndexDefinition> SharedIndexDefinition(const CIndexDefinition* d) const
    {
        return indexDefinitions_.shared(d);
    }
    std::shared_ptr<CQuivReportIdentifier>
    SharedReportIdentifier(const CQuivReportIdentifier* id) const
    {
        return reportIdentifiers_.shared(id);
    }

private:
    // The record's fields; its fontBold text is not used (FontBold is held as a number).
    ReportDefinitionRecord fields_;
    int fontBold_ = 0;
    int overlayPath_ = 0;
    int nameChanged_ = 0;
    ElementList<CIndexDefinition> indexDefinitions_;
    ElementList<CQuivReportIdentifier> reportIdentifiers_;
};

} // namespace qvlink
