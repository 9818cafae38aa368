/*
 * Reads and writes the 39-byte report identification record and builds the object that wraps it.
 * Each table serves one member type, texts or 16-bit numbers, while the single 32-bit member is
 * handled by hand; both directions use the same offsets.
 */
#include "qvlink/core/records/CQuivReportIdentifier.h"

#include "qvlink/core/wire/RecordLayout.h"
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

namespace {
using Rec = ReportIdentifierRecord;
constexpr FieldAt<Rec, std::string> kTexts[] = {
    {0, Rec::ProfileWidth, &Rec::profileName},
    {8, Rec::IdNameWidth, &Rec::idName},
};
constexpr FieldAt<Rec, std::int16_t> kShorts[] = {
    {33, 2, &Rec::row},
    {35, 2, &Rec::column},
    {37, 2, &Rec::length},
};
// Fills bytes 29 to 32, between the ID name and the row at 33; the last 16-bit number ends at 39,
// the record size.
constexpr std::size_t kSequence = 29;
} // namespace

bool ReportIdentifierRecord::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kTexts);
    readFields(r, at, *this, kShorts);
    sequenceNumber = r.i32(at + kSequence);
    return r.ok();
}

void ReportIdentifierRecord::encode(WireWriter& w, std::size_t at) const
{
    writeFields(w, at, *this, kTexts);
    writeFields(w, at, *this, kShorts);
    w.i32(at + kSequence, sequenceNumber);
}

CQuivReportIdentifier::CQuivReportIdentifier(std::string_view profileName, std::string_view idName,
                                             int sequenceNumber, std::int16_t row,
                                             std::int16_t column, std::int16_t length)
    : m_{std::string(profileName), trimRight(idName), sequenceNumber, row, column, length}
{
}

CQuivReportIdentifier::CQuivReportIdentifier(const ReportIdentifierRecord& record) : m_(record)
{
    // Gives a record's ID name the same trimming as the other constructor; the profile name stays
    // as received.
    m_.idName = trimRight(m_.idName);
}

CQuivReportIdentifier& CQuivReportIdentifier::operator=(const ReportIdentifierRecord& record)
{
    // Going through the constructor repeats its trimming. The temporary is of the class type, so
    // the implicit assignment takes it and this operator does not call itself.
    return *this = CQuivReportIdentifier(record);
}

} // namespace qvlink
