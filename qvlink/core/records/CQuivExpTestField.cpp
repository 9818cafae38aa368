/*
 * Translates export test records to and from bytes and builds test objects around such a record.
 * Decoding goes through the two offset tables, and the object keeps the resulting record as its
 * only state.
 */
#include "qvlink/core/records/CQuivExpTestField.h"
#include "qvlink/core/wire/FieldWidth.h"

#include "qvlink/core/records/IndexLevel.h"
#include "qvlink/core/wire/RecordLayout.h"
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

namespace {
using T = EXPORT_TEST_FIELD;
constexpr FieldAt<T, std::string> kTexts[] = {
    {4, widths::ExportTestName.width, &T::testFieldName},
    {29, 2, &T::testForTrue},
    {31, widths::ExportTestLiteral.width, &T::testValue},
    {69, 2, &T::fieldLevel},
};
// These numbers fill the gaps between the texts; the width ends at 69, where the level text
// begins.
constexpr FieldAt<T, std::int32_t> kNumbers[] = {
    {0, 4, &T::testFieldNumber}, {25, 4, &T::testType}, {57, 4, &T::line},
    {61, 4, &T::column},         {65, 4, &T::width},
};
} // namespace

bool EXPORT_TEST_FIELD::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kTexts);
    readFields(r, at, *this, kNumbers);
    return r.ok();
}

void EXPORT_TEST_FIELD::encode(WireWriter& w, std::size_t at) const
{
    writeFields(w, at, *this, kTexts);
    writeFields(w, at, *this, kNumbers);
}

CQuivExpTestField::CQuivExpTestField(std::string_view name, std::int32_t number, std::int32_t line,
                                     std::int32_t col, std::int32_t width)
{
    m_.testFieldNumber = number;
    m_.testFieldName = trimRight(name);
    // The member initializer has already run, so this replaces its "0", while the page level and
    // test type 0 stay.
    m_.testForTrue = "1";
    m_.line = line;
    m_.column = col;
    m_.width = width;
}

CQuivExpTestField::CQuivExpTestField(const EXPORT_TEST_FIELD& record) : m_(record)
{
    // The copy above brought the name as sent; only the name is changed afterwards.
    m_.testFieldName = trimRight(record.testFieldName);
}

} // namespace qvlink
