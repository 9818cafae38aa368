/*
 * Converts a report definition between its wire body and the object that is edited. The body is a
 * fixed record, two counts, then the identifiers and the index definitions back to back, walked
 * with a running position. The object is built from a decoded body, trimming the flagged texts and
 * turning the bold text into a number; GetReportDefinitionBody goes the other way and yields a
 * body ready to encode.
 */
#include "qvlink/core/records/CReportDefinition.h"

#include "qvlink/core/wire/FieldWidth.h"
#include "qvlink/core/wire/RecordLayout.h"
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

namespace {
using Rec = ReportDefinitionRecord;

// Keeps a field's place and its trim rule in one table row. Decode and encode use the place; the
// constructor from a body also uses the flag.
struct TextField {
    FieldAt<Rec, std::string> at;
    bool trimmed; // trailing white space removed when a definition is read
};
constexpr TextField kTexts[] = {
    {{0, widths::ProfileName.width, &Rec::pcRptName}, true},
    {{8, widths::ProfileDescription.width, &Rec::description}, true},
    {{39, 12, &Rec::archGroup}, true},
    {{79, widths::IdentificationCriteria.width, &Rec::dataValue}, true},
    {{334, Rec::FormOverlayWidth, &Rec::formOverlay}, true},
    {{619, 2, &Rec::repSepOnly}, true},
    {{625, 4, &Rec::currentExt}, true},
    {{629, 2, &Rec::autoPurge}, true},
    {{631, 2, &Rec::autoPurgeOption}, true},
    {{637, 9, &Rec::resourceID}, false},
    {{646, 2, &Rec::reportType}, false},
    {{652, 256, &Rec::fontName}, true},
    {{912, 2, &Rec::fontBold}, false},
};
// Some offsets, such as 51 and 595, are not multiples of four, so an ordinary struct with aligned
// members would not match this layout.
constexpr FieldAt<Rec, std::int32_t> kNumbers[] = {
    {51, 4, &Rec::dateRow},      {55, 4, &Rec::dateColumn},    {59, 4, &Rec::dateLength},
    {63, 4, &Rec::timeRow},      {67, 4, &Rec::timeColumn},    {71, 4, &Rec::timeLength},
    {75, 4, &Rec::maxVerToKeep}, {595, 4, &Rec::headerRows},   {599, 4, &Rec::footerRows},
    {603, 4, &Rec::minVers},     {607, 4, &Rec::maxVers},      {611, 4, &Rec::cacheType},
    {615, 4, &Rec::cacheCount},  {621, 4, &Rec::maxRptToKeep}, {633, 4, &Rec::autoPurgeValue},
    {648, 4, &Rec::maxToKeep},   {908, 4, &Rec::fontSize},     {914, 4, &Rec::overlayX},
    {918, 4, &Rec::overlayY},    {922, 4, &Rec::overlayWidth}, {926, 4, &Rec::overlayHeight},
};

// The two counts stand directly behind the fixed record, four bytes apart. Both offsets are
// relative to the start of the body, so the caller's position must be added.
constexpr std::size_t kIdentifierCount = ReportDefinitionRecord::Size;
constexpr std::size_t kIndexCount = ReportDefinitionRecord::Size + 4;
} // namespace

// --- Records --------------------------------------------------------------------------------

bool ReportDefinitionRecord::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    for (const auto& t : kTexts)
        readField(r, at + t.at.offset, t.at.width, this->*t.at.member);
    readFields(r, at, *this, kNumbers);
    return r.ok();
}

void ReportDefinitionRecord::encode(WireWriter& w, std::size_t at) const
{
    for (const auto& t : kTexts)
        writeField(w, at + t.at.offset, t.at.width, this->*t.at.member);
    writeFields(w, at, *this, kNumbers);
}

// Identifiers have a fixed size, but each index definition reports its own. The total must match
// the steps encode takes; with both lists empty it is the record plus the counts.
std::size_t ReportDefinitionBody::size() const
{
    std::size_t n = ReportDefinitionRecord::Size + CountsSize +
                    identifiers.size() * ReportIdentifierRecord::Size;
    for (const auto& def : indexDefinitions)
        n += def.size();
    return n;
}

bool ReportDefinitionBody::decode(WireReader& r, std::size_t at)
{
    // Emptied before the first check, so a body that fails early does not keep entries from a
    // previous decode.
    identifiers.clear();
    indexDefinitions.clear();
    if (!r.require(at, ReportDefinitionRecord::Size + CountsSize)) return false;
    record.decode(r, at);
    const std::int32_t nIds = r.i32(at + kIdentifierCount);
    const std::int32_t nDefs = r.i32(at + kIndexCount);
    // The counts come from the wire and are bounded before they size anything. The negative test
    // stands before each cast because -1 would become the largest std::size_t.
    if (nIds < 0 || static_cast<std::size_t>(nIds) > MaxReportIdentifiers || nDefs < 0 ||
        static_cast<std::size_t>(nDefs) > MaxIndexDefinitions) {
        r.fail();
        return false;
    }
    std::size_t pos = at + ReportDefinitionRecord::Size + CountsSize;
    // The bytes of all identifiers are required before the resize, so a count that the data cannot
    // back allocates nothing.
    if (!r.require(pos, static_cast<std::size_t>(nIds) * ReportIdentifierRecord::Size))
        return false;
    identifiers.resize(static_cast<std::size_t>(nIds));
    for (auto& id : identifiers) {
        id.decode(r, pos);
        pos += ReportIdentifierRecord::Size;
    }
    // A definition's size is known only once it is decoded, so the room cannot be checked for all
    // of them in advance. When one fails, those before it stay in the list and the result is
    // false.
    for (std::int32_t i = 0; i < nDefs; ++i) {
        CSerIndexDef def;
        if (!def.decode(r, pos)) return false;
        // Taken before the move below, which may leave def with a different size.
        pos += def.size();
        indexDefinitions.push_back(std::move(def));
    }
    return r.ok();
}

void ReportDefinitionBody::encode(WireWriter& w, std::size_t at) const
{
    record.encode(w, at);
    // Both counts are taken from the lists themselves, so they agree with the entries written
    // after them.
    w.i32(at + kIdentifierCount, static_cast<std::int32_t>(identifiers.size()));
    w.i32(at + kIndexCount, static_cast<std::int32_t>(indexDefinitions.size()));
    std::size_t pos = at + ReportDefinitionRecord::Size + CountsSize;
    for (const auto& id : identifiers) {
        id.encode(w, pos);
        pos += ReportIdentifierRecord::Size;
    }
    for (const auto& def : indexDefinitions) {
        def.encode(w, pos);
        // Steps by the same measure that size() adds up, so the last definition ends at the start
        // position plus size().
        pos += def.size();
    }
}

// --- CReportDefinition ----------------------------------------------------------------------

CReportDefinition::CReportDefinition(const ReportDefinitionBody& body) : fields_(body.record)
{
    // The resource id, report type and bold text are not flagged and keep any trailing white
    // space.
    for (const auto& t : kTexts)
        if (t.trimmed) fields_.*t.at.member = trimRight(fields_.*t.at.member);
    // Only the first character decides, and the empty test guards the access to it: "1 " gives 1,
    // while "0" and an empty text give 0.
    fontBold_ = !body.record.fontBold.empty() && body.record.fontBold[0] == '1' ? 1 : 0;
    for (const auto& id : body.identifiers)
        reportIdentifiers_.append(CQuivReportIdentifier(id), MaxReportIdentifiers);
    for (const auto& def : body.indexDefinitions)
        indexDefinitions_.append(CIndexDefinition(def), MaxIndexDefinitions);
}

// Written out because nameChanged_ starts at 0 in the copy whatever the source holds; a defaulted
// copy would carry it over.
CReportDefinition::CReportDefinition(const CReportDefinition& other)
    : fields_(other.fields_), fontBold_(other.fontBold_), overlayPath_(other.overlayPath_),
      nameChanged_(0), indexDefinitions_(other.indexDefinitions_),
      reportIdentifiers_(other.reportIdentifiers_)
{
}

void CReportDefinition::GetReportDef(ReportDefinitionRecord& record) const
{
    record = fields_;
    // The number replaces the text kept in fields_, so a value read as "1 " goes out as "1".
    record.fontBold.assign(1, fontBold_ != 0 ? '1' : '0');
}

ReportDefinitionBody CReportDefinition::GetReportDefinitionBody() const
{
    ReportDefinitionBody body;
    GetReportDef(body.record);
    // Each identifier fills the element just added to the body in place.
    for (const auto& id : reportIdentifiers_)
        id->GetReportIdDef(body.identifiers.emplace_back());
    for (const auto& def : indexDefinitions_)
        body.indexDefinitions.push_back(def->GetSerIndexDef());
    return body;
}

// The name is compared exactly and not trimmed here, so a trailing blank in the argument prevents
// a match with a name stored without it.
int CReportDefinition::DeleteIndexDefinition(std::string_view name)
{
    return indexDefinitions_.removeFirst(
               [&](const CIndexDefinition& d) { return d.GetName() == name; })
               ? 1
               : 0;
}

// Matches on the identifier's name in the same exact way; 0 means that nothing was removed.
int CReportDefinition::DeleteReportIdentifier(std::string_view idName)
{
    return reportIdentifiers_.removeFirst(
               [&](const CQuivReportIdentifier& id) { return id.IDName() == idName; })
               ? 1
               : 0;
}

} // namespace qvlink
