/*
 * Converts an image mapping between its 254-byte wire record and ImageMappingRecord, and builds a
 * CQuivImageMapping from single values. decode and encode walk the same two tables, one for texts
 * and one for numbers.
 */
#include "qvlink/core/records/CQuivImageMapping.h"

#include "qvlink/core/wire/RecordLayout.h"

namespace qvlink {

namespace {
using R = ImageMappingRecord;
// The four map groups repeat every 41 bytes (type 2, name 31, two numbers of 4), so their types
// stand at 78, 119, 160 and 201.
constexpr FieldAt<R, std::string> kTexts[] = {
    {0, 8, &R::qvReport},  {8, 31, &R::juApp},     {43, 31, &R::qvIndxFld}, {78, 2, &R::map1Type},
    {80, 31, &R::qvMap1},  {119, 2, &R::map2Type}, {121, 31, &R::qvMap2},   {160, 2, &R::map3Type},
    {162, 31, &R::qvMap3}, {201, 2, &R::map4Type}, {203, 31, &R::qvMap4},
};
// These fill the holes between the texts; the last ends at 250 + 4 = 254, the record size.
constexpr FieldAt<R, std::int32_t> kNumbers[] = {
    {39, 4, &R::qvIndxNum},   {74, 4, &R::juSub},   {111, 4, &R::qvType1}, {115, 4, &R::qvLen1},
    {152, 4, &R::qvType2},    {156, 4, &R::qvLen2}, {193, 4, &R::qvType3}, {197, 4, &R::qvLen3},
    {234, 4, &R::qvType4},    {238, 4, &R::qvLen4}, {242, 4, &R::numVer},  {246, 4, &R::lastVer},
    {250, 4, &R::processVer},
};
} // namespace

bool ImageMappingRecord::decode(WireReader& r, std::size_t at)
{
    // Checked before the first assignment, so a record that is too short leaves the members as
    // they were.
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kTexts);
    readFields(r, at, *this, kNumbers);
    return r.ok();
}

void ImageMappingRecord::encode(WireWriter& w, std::size_t at) const
{
    // No zero fill is needed first, as the two tables together cover all 254 bytes without a gap.
    writeFields(w, at, *this, kTexts);
    writeFields(w, at, *this, kNumbers);
}

// The values initialise the record by position, so their order must stay that of its declarations;
// two swapped neighbours of the same type would still compile.
CQuivImageMapping::CQuivImageMapping(
    std::string_view qvReport, std::string_view juApp, std::int32_t qvIndxNum,
    std::string_view qvIndxFld, std::int32_t juSub, std::string_view map1Type,
    std::string_view qvMap1, std::int32_t qvType1, std::int32_t qvLen1, std::string_view map2Type,
    std::string_view qvMap2, std::int32_t qvType2, std::int32_t qvLen2, std::string_view map3Type,
    std::string_view qvMap3, std::int32_t qvType3, std::int32_t qvLen3, std::string_view map4Type,
    std::string_view qvMap4, std::int32_t qvType4, std::int32_t qvLen4, std::int32_t numVer,
    std::int32_t lastVer, std::int32_t processVer)
    : m_{std::string(qvReport),
         std::string(juApp),
         qvIndxNum,
         std::string(qvIndxFld),
         juSub,
         std::string(map1Type),
         std::string(qvMap1),
         qvType1,
         qvLen1,
         std::string(map2Type),
         std::string(qvMap2),
         qvType2,
         qvLen2,
         std::string(map3Type),
         std::string(qvMap3),
         qvType3,
         qvLen3,
         std::string(map4Type),
         std::string(qvMap4),
         qvType4,
         qvLen4,
         numVer,
         lastVer,
         processVer}
{
}

} // namespace qvlink
