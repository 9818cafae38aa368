/*
 * Holds an image mapping as a plain record with its wire conversion, and wraps it in a class of
 * getters and setters. A decoded record goes in through the constructor, is edited item by item,
 * and comes out through GetImageMappingDef, ready for encode. The class checks and trims nothing
 * on the way, so texts and numbers leave as they were given.
 */
#pragma once
// The image mapping of a report profile: how the profile's index values map onto the
// fields of an imaging application.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// Image mapping record (254 bytes), the fields in record order.
struct ImageMappingRecord {
    // Eleven texts take 202 bytes (8, six of 31 and four of 2) and thirteen numbers of 4 take 52,
    // which makes 254. A new field must change this sum and one of the offset tables.
    static constexpr std::size_t Size = 254;

    // Declaration order matters from here to processVer: the constructor that takes every item
    // fills the record by position. The wire order comes from the offset tables instead, and the
    // two agree.
    std::string qvReport;
    std::string juApp;
    std::int32_t qvIndxNum = 0;
    std::string qvIndxFld;
    std::int32_t juSub = 0;
    // First of four groups of the same shape: a 2-byte type, a 31-byte name and two numbers.
    std::string map1Type;
    std::string qvMap1;
    std::int32_t qvType1 = 0;
    std::int32_t qvLen1 = 0;
    std::string map2Type;
    std::string qvMap2;
    std::int32_t qvType2 = 0;
    std::int32_t qvLen2 = 0;
    std::string map3Type;
    std::string qvMap3;
    std::int32_t qvType3 = 0;
    std::int32_t qvLen3 = 0;
    std::string map4Type;
    std::string qvMap4;
    std::int32_t qvType4 = 0;
    std::int32_t qvLen4 = 0;
    std::int32_t numVer = 0;
    std::int32_t lastVer = 0;
    std::int32_t processVer = 0;

    // Compares texts character by character, so a name with trailing blanks differs from the same
    // name without them.
    bool operator==(const ImageMappingRecord&) const = default;
    // Reads the record at `at`; false (and the reader failed) when it does not fit.
    bool decode(WireReader& r, std::size_t at = 0);
    // Writes every byte of the record from `at` on, so nothing has to be cleared beforehand.
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// Each item is named by the automation property that shows it.
class CQuivImageMapping {
public:
    // Starts with empty texts and zero in every number.
    CQuivImageMapping() = default;
    // All twenty-four items in record order.
    CQuivImageMapping(std::string_view qvReport, std::string_view juApp, std::int32_t qvIndxNum,
                      std::string_view qvIndxFld, std::int32_t juSub, std::string_view map1Type,
                      std::string_view qvMap1, std::int32_t qvType1, std::int32_t qvLen1,
                      std::string_view map2Type, std::string_view qvMap2, std::int32_t qvType2,
                      std::int32_t qvLen2, std::string_view map3Type, std::string_view qvMap3,
                      std::int32_t qvType3, std::int32_t qvLen3, std::string_view map4Type,
                      std::string_view qvMap4, std::int32_t qvType4, std::int32_t qvLen4,
                      std::int32_t numVer, std::int32_t lastVer, std::int32_t processVer);
    // Takes the texts untrimmed, unlike CQuivImportProfile, which trims each one on construction.
    explicit CQuivImageMapping(const ImageMappingRecord& record) : m_(record) {}

    // Replaces the whole of `record` with a copy; setters called later do not reach it.
    void GetImageMappingDef(ImageMappingRecord& record) const { record = m_; }

    std::string QV_Report() const { return m_.qvReport; }
    // Stores the text whole, whatever its length, though the record gives this one only 8 bytes.
    // The other text setters do the same, with 31 bytes for names and 2 for types.
    void QV_Report(std::string_view v) { m_.qvReport = v; }
    std::string JU_App() const { return m_.juApp; }
    void JU_App(std::string_view v) { m_.juApp = v; }
    std::int32_t QV_IndxNum() const { return m_.qvIndxNum; }
    void QV_IndxNum(std::int32_t v) { m_.qvIndxNum = v; }
    std::string QV_IndxFld() const { return m_.qvIndxFld; }
    void QV_IndxFld(std::string_view v) { m_.qvIndxFld = v; }
    std::int32_t JU_Sub() const { return m_.juSub; }
    void JU_Sub(std::int32_t v) { m_.juSub = v; }

    // Map group 1, bytes 78 to 118 of the record.
    std::string Map1Type() const { return m_.map1Type; }
    void Map1Type(std::string_view v) { m_.map1Type = v; }
    std::string QV_Map1() const { return m_.qvMap1; }
    void QV_Map1(std::string_view v) { m_.qvMap1 = v; }
    std::int32_t QV_Type1() const { return m_.qvType1; }
    void QV_Type1(std::int32_t v) { m_.qvType1 = v; }
    std::int32_t QV_Len1() const { return m_.qvLen1; }
    void QV_Len1(std::int32_t v) { m_.qvLen1 = v; }

    // Map group 2, bytes 119 to 159.
    std::string Map2Type() const { return m_.map2Type; }
    void Map2Type(std::string_view v) { m_.map2Type = v; }
    std::string QV_Map2() const { return m_.qvMap2; }
    void QV_Map2(std::string_view v) { m_.qvMap2 = v; }
    std::int32_t QV_Type2() const { return m_.qvType2; }
    void QV_Type2(std::int32_t v) { m_.qvType2 = v; }
    std::int32_t QV_Len2() const { return m_.qvLen2; }
    void QV_Len2(std::int32_t v) { m_.qvLen2 = v; }

    // Map group 3, bytes 160 to 200.
    std::string Map3Type() const { return m_.map3Type; }
    void Map3Type(std::string_view v) { m_.map3Type = v; }
    std::string QV_Map3() const { return m_.qvMap3; }
    void QV_Map3(std::string_view v) { m_.qvMap3 = v; }
    std::int32_t QV_Type3() const { return m_.qvType3; }
    void QV_Type3(std::int32_t v) { m_.qvType3 = v; }
    std::int32_t QV_Len3() const { return m_.qvLen3; }
    void QV_Len3(std::int32_t v) { m_.qvLen3 = v; }

    // Map group 4, bytes 201 to 241.
    std::string Map4Type() const { return m_.map4Type; }
    void Map4Type(std::string_view v) { m_.map4Type = v; }
    std::string QV_Map4() const { return m_.qvMap4; }
    void QV_Map4(std::string_view v) { m_.qvMap4 = v; }
    std::int32_t QV_Type4() const { return m_.qvType4; }
    void QV_Type4(std::int32_t v) { m_.qvType4 = v; }
    std::int32_t QV_Len4() const { return m_.qvLen4; }
    void QV_Len4(std::int32_t v) { m_.qvLen4 = v; }

    // The last three numbers, at 242, 246 and 250, belong to no map group.
    std::int32_t NumVer() const { return m_.numVer; }
    void NumVer(std::int32_t v) { m_.numVer = v; }
    std::int32_t LastVer() const { return m_.lastVer; }
    void LastVer(std::int32_t v) { m_.lastVer = v; }
    std::int32_t ProcessVer() const { return m_.processVer; }
    void ProcessVer(std::int32_t v) { m_.processVer = v; }

private:
    // The only state, so copying the object copies the complete mapping.
    ImageMappingRecord m_;
};

} // namespace qvlink
