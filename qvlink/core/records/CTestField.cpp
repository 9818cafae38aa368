/*
 * Moves test fields between their 118-byte wire record and CTestField. Two tables of offset, width
 * and member drive both decode and encode, so the two directions share one layout. CTestField
 * wraps such a record, trimming the name and normalising the level when it is assigned from one.
 */
#include "qvlink/core/records/CTestField.h"

#include "qvlink/core/wire/RecordLayout.h"
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

namespace {
using Rec = TEST_FIELD_STR;
constexpr FieldAt<Rec, std::string> kTexts[] = {
    {12, Rec::NameWidth, &Rec::fieldName},
    {55, 2, &Rec::trueTest},
    {61, Rec::LiteralWidth, &Rec::literal},
    {112, 2, &Rec::level},
};
// The last number ends at 114 + 4 = 118, the record's Size.
constexpr FieldAt<Rec, std::int32_t> kNumbers[] = {
    {8, 4, &Rec::recordValue}, {43, 4, &Rec::line},     {47, 4, &Rec::column},
    {51, 4, &Rec::length},     {57, 4, &Rec::testType}, {114, 4, &Rec::orderNumber},
};
} // namespace

bool TEST_FIELD_STR::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kTexts);
    readFields(r, at, *this, kNumbers);
    return r.ok();
}

void TEST_FIELD_STR::encode(WireWriter& w, std::size_t at) const
{
    w.bytes(at, std::string(8, '\0'));
    writeFields(w, at, *this, kTexts);
    writeFields(w, at, *this, kNumbers);
}

CTestField::CTestField(std::string_view fieldName) : CTestField()
{
    m_.fieldName = trimRight(fieldName);
}

// The initialisers are positional and must follow the member order of TEST_FIELD_STR.
CTestField::CTestField(std::string_view fieldName, std::string_view trueTest,
                       std::string_view literal, std::int32_t recordValue, int line, int column,
                       int length, int testType, int orderNumber, int, int, CIndexLevel level)
    : m_{recordValue,
         trimRight(fieldName),
         line,
         column,
         length,
         std::string(trueTest),
         testType,
         std::string(literal),
         indexLevelText(level),
         orderNumber}
{
}

CTestField& CTestField::operator=(const TEST_FIELD_STR& r)
{
    m_ = r;
    m_.fieldName = trimRight(r.fieldName);
    // Going through the enum leaves one of three texts: "d" becomes "D", an empty level "U".
    m_.level = indexLevelText(indexLevelFromText(r.level));
    return *this;
}

void CTestField::GetTestFieldDef(TEST_FIELD_STR& r) const
{
    // The assignment below replaces the whole record, so the caller's own value is set aside
    // first.
    const std::int32_t recordValue = r.recordValue;
    r = m_;
    r.recordValue = recordValue;
}

} // namespace qvlink
