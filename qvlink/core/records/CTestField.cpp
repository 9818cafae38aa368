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

CTestField::CTestField(std::string_view fieldName) : fieldName_(trimRight(fieldName)) {}

CTestField::CTestField(std::string_view fieldName, std::string_view trueTest,
                       std::string_view literal, std::int32_t recordValue, int line, int column,
                       int length, int testType, int orderNumber, int, int, CIndexLevel level)
    : fieldName_(trimRight(fieldName)), trueTest_(trueTest), literal_(literal),
      recordValue_(recordValue), line_(line), column_(column), length_(length), testType_(testType),
      orderNumber_(orderNumber), level_(level)
{
}

CTestField& CTestField::operator=(const TEST_FIELD_STR& r)
{
    return *this =
               CTestField(r.fieldName, r.trueTest, r.literal, r.recordValue, r.line, r.column,
                          r.length, r.testType, r.orderNumber, 0, 0, indexLevelFromText(r.level));
}

void CTestField::GetTestFieldDef(TEST_FIELD_STR& r) const
{
    r.fieldName = fieldName_;
    r.line = line_;
    r.column = column_;
    r.length = length_;
    r.trueTest = trueTest_;
    r.testType = testType_;
    r.literal = literal_;
    r.level = indexLevelText(level_);
    r.orderNumber = orderNumber_;
}

} // namespace qvlink
