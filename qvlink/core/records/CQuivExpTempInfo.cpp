/*
 * Reads and writes export template entries through two offset tables, one for texts and one for
 * numbers.
 */
#include "qvlink/core/records/CQuivExpTempInfo.h"

#include "qvlink/core/wire/RecordLayout.h"

namespace qvlink {

namespace {
using L = ExpTempListRecord;
// The gap at 8 to 11 belongs to the number table; the owner ends at 43 + 9 = 52, the Size.
constexpr FieldAt<L, std::string> kTexts[] = {
    {0, 8, &L::pcRptName}, {12, 31, &L::templateName}, {43, 9, &L::owner}};
constexpr FieldAt<L, std::int32_t> kNumbers[] = {{8, 4, &L::templateNumber}};
} // namespace

bool ExpTempListRecord::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kTexts);
    readFields(r, at, *this, kNumbers);
    return r.ok();
}

void ExpTempListRecord::encode(WireWriter& w, std::size_t at) const
{
    writeFields(w, at, *this, kTexts);
    writeFields(w, at, *this, kNumbers);
}

} // namespace qvlink
