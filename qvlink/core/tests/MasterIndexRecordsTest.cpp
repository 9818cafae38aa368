/*
 * Checks fixed-layout records and the classes filled from them: master indexes and their matches,
 * logon defaults, image mappings and import profiles. Helpers lay out the bytes of a record by
 * hand; a test decodes them, builds the class from the result and reads its items. Where a class
 * can be stored, it is turned back into a record whose bytes must equal the first ones. Cut and
 * random buffers then go through the decoders. Other tests need no bytes and cover the lists of a
 * master index: lookup, numbering, removal and who owns the elements.
 */
#include "qvlink/core/records/CQuivImageMapping.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CQuivLgnDefaults.h"
#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/records/CQuivMasterIndexRpt.h"

#include "qvlink/core/tests/RecordChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace qvlink;
using namespace qvtest;

namespace {

// Assigned profile index slot, 25 bytes.
std::string slotBytes(const char* master, const char* profile, std::int32_t index,
                      std::int32_t keep)
{
    // The widths add up to 9 + 8 + 4 + 4 = 25. Nine such slots after the four-byte count end at 4
    // + 225 = 229, where the field count starts.
    return field(master, 9)    // 0 master index name
           + field(profile, 8) // 9 report profile
           + i32(index)        // 17 index number
           + i32(keep);        // 21 versions to keep
}

// Master index field record, 52 bytes.
std::string fieldBytes(const char* master, const char* name, std::int32_t type, std::int32_t order,
                       std::int32_t length)
{
    // The widths add up to 9 + 31 + 4 + 4 + 4 = 52. Nine of them from offset 231 end at 231 + 468
    // = 699, the size of the whole definition.
    return field(master, 9)  // 0 master index name
           + field(name, 31) // 9 field name
           + i32(type)       // 40 type
           + i32(order)      // 44 order number
           + i32(length);    // 48 length
}

// The 699-byte master index definition: count, nine slots, field count at 229, nine field
// records from 231.
std::string masterIndexBytes(std::int32_t count, const std::string& slots, std::uint16_t fields,
                             const std::string& records, std::size_t size = 699)
{
    // The slot area always takes 225 bytes, however few slots are given, so that the field count
    // stays at 229.
    std::string slotArea = slots;
    slotArea.resize(9 * 25, '\0');
    std::string bytes = i32(count) + slotArea + le16(fields) + records;
    // Pads with zeros up to size but never cuts: twelve field records make 231 + 624 = 855 bytes,
    // and all of them are kept.
    bytes.resize(std::max(size, bytes.size()), '\0');
    return bytes;
}

// Two assignments and two fields, every number of a pair different, so that a swapped slot or
// field shows up in the tests that read them.
const std::string kMasterIndex = masterIndexBytes(
    2, slotBytes("CUSTNO", "PAYROLL", 1, 12) + slotBytes("CUSTNO", "BILLING", 3, 24), 2,
    fieldBytes("CUSTNO", "CUSTOMER NUMBER", 1, 1, 10) + fieldBytes("CUSTNO", "REGION", 2, 2, 4));

// The items in the order REPORT_VERSION_STR decodes them, 84 bytes in all. The catalogue date and
// the report date are written in different forms and the two times differ, so a mix-up of the
// pairs would be noticed.
std::string versionBytes()
{
    return field("PAYROLL", 8) + le32(7) + field("TXT", 4) + field("ARCH0001", 12) +
           field("2024/01/31", 11) + field("12:30:45", 14) + le32(123456) +
           field("01/31/2024", 11) + field("23:59:59", 16);
}

// Sets only the two items of a version that the comparison of matches looks at; the others keep
// their defaults.
REPORT_VERSION_STR version(const char* profile, std::uint32_t number)
{
    REPORT_VERSION_STR v;
    v.profile = profile;
    v.version = number;
    return v;
}

} // namespace

TEST(MasterIndexRecords, DefinitionRecordGolden)
{
    ASSERT_EQ(kMasterIndex.size(), MasterIndexRecord::StoredSize);
    const auto rec = decodeReencode<MasterIndexRecord>(kMasterIndex);
    const CQuivMasterIndex m(rec.name, rec.assigned, rec.fields);
    EXPECT_EQ(m.Name(), "CUSTNO");
    ASSERT_EQ(m.GetAssignedProfIndexCount(), 2u);
    // An assignment is looked up by profile name and index number together.
    const CMasterIndexAssignedProfileIndex* billing = m.GetAssignedProfIndex("BILLING", 3);
    ASSERT_NE(billing, nullptr);
    EXPECT_EQ(billing->VersionsToKeep(), 24);
    ASSERT_EQ(m.GetFieldCount(), 2u);
    // GetIndexField counts positions from 0, while order numbers start at 1: position 1 holds the
    // field with order number 2.
    const CMasterIndexField* region = m.GetIndexField(1);
    EXPECT_EQ(region->Name(), "REGION");
    EXPECT_EQ(region->Type(), 2);
    EXPECT_EQ(region->OrderNumber(), 2);
    EXPECT_EQ(region->Length(), 4);

    // Stored from the class, the same bytes come out.
    WireWriter w;
    ASSERT_TRUE(MasterIndexRecord(m).encode(w));
    EXPECT_BYTES_EQ(kMasterIndex, w.data());
    // Cut down to 231 + 104 = 335 bytes, the end of the second field record. The zeros after it
    // are left out because a cut among them would leave every announced record whole.
    expectEveryTruncationFails<MasterIndexRecord>(kMasterIndex.substr(0, 231 + 2 * 52));
}

TEST(MasterIndexRecords, NameComesFromTheFirstSlotEvenWithoutAssignments)
{
    // The count is 0, yet the first slot holds the name: a master index without assignments has no
    // other place for it apart from its field records, and there are none here either.
    const std::string bytes = masterIndexBytes(0, slotBytes("CUSTNO", "", 0, 0), 0, "");
    const auto rec = decodeReencode<MasterIndexRecord>(bytes);
    EXPECT_EQ(rec.name, "CUSTNO");
    EXPECT_TRUE(rec.assigned.empty());

    // Names and profile names are trimmed by the classes they fill.
    const std::string padded = masterIndexBytes(1, slotBytes("CUSTNO  ", "PAY  ", 1, 1), 1,
                                                fieldBytes("CUSTNO", "KEY   ", 1, 1, 1));
    // The profile name is found as "PAY", without its blanks, so code that looks one up passes the
    // trimmed form.
    WireReader r(padded);
    MasterIndexRecord p;
    ASSERT_TRUE(p.decode(r));
    const CQuivMasterIndex m(p.name, p.assigned, p.fields);
    EXPECT_EQ(m.Name(), "CUSTNO");
    EXPECT_EQ(m.GetIndexField(0)->Name(), "KEY");
    EXPECT_NE(m.GetAssignedProfIndex("PAY", 1), nullptr);
}

// The reply's nine slots bound the assignments; its length bounds the field records.
TEST(MasterIndexRecords, CountsBeyondSlotsOrBytesFailTheRecord)
{
    // The buffer has its full 699 bytes, so it is the count that makes the decode fail. The count
    // is signed, and -1 must be refused just as 10 is, before it is used as a number of slots.
    for (const std::int32_t count : {10, -1}) {
        const std::string bytes = masterIndexBytes(count, "", 0, "");
        WireReader r(bytes);
        MasterIndexRecord rec;
        EXPECT_FALSE(rec.decode(r)) << count;
    }
    // Twelve field records fit a longer reply; thirteen announced do not.
    std::string twelve;
    // Twelve records end at 231 + 12 * 52 = 855. A thirteenth would need 907 bytes, so announcing
    // 13 over the same bytes runs past the end and leaves the reader failed.
    for (int i = 1; i <= 12; ++i)
        twelve += fieldBytes("M", "F", 1, i, 1);
    const std::string longReply = masterIndexBytes(0, "", 12, twelve);
    WireReader ok(longReply);
    MasterIndexRecord rec;
    ASSERT_TRUE(rec.decode(ok));
    EXPECT_EQ(rec.fields.size(), 12u);
    const std::string overlong = masterIndexBytes(0, "", 13, twelve);
    WireReader bad(overlong);
    EXPECT_FALSE(rec.decode(bad));
    EXPECT_FALSE(bad.ok());

    // The store request has room for nine of each: more is refused, nothing written.
    WireWriter w;
    EXPECT_FALSE(rec.encode(w));
    EXPECT_EQ(w.size(), 0u);
    // Ten assignments and no fields, so that the limit on slots is tested by itself. The writer is
    // the one used above and must still be empty, since a refused record may not leave a part of
    // itself behind.
    CQuivMasterIndex m;
    for (int i = 0; i < 10; ++i)
        m.NewProfIndex();
    EXPECT_FALSE(MasterIndexRecord(m).encode(w));
    EXPECT_EQ(w.size(), 0u);
}

TEST(MasterIndexRecords, RandomBuffersDecodeSafely)
{
    // A decoded record has at most nine assignments but may have more than nine fields, as a reply
    // can be longer than the request. The field count alone therefore decides whether it can be
    // stored again: with nine it must encode, with ten it must be refused.
    fuzzDecode<MasterIndexRecord>(kMasterIndex, 31, 3000, [](const MasterIndexRecord& rec) {
        const CQuivMasterIndex m(rec.name, rec.assigned, rec.fields);
        WireWriter w;
        EXPECT_EQ(MasterIndexRecord(m).encode(w), rec.fields.size() <= 9);
    });
}

TEST(MasterIndex, FieldsNumberFromOneAndDisplayTextIsTheName)
{
    CQuivMasterIndex m;
    EXPECT_EQ(m.NewIndexField()->OrderNumber(), 1);
    // The pointer is used again after a third field is added, so adding to the list must not move
    // the elements it already holds.
    CMasterIndexField* second = m.NewIndexField();
    EXPECT_EQ(second->OrderNumber(), 2);
    EXPECT_EQ(m.NewIndexField()->OrderNumber(), 3);

    // Name and display text are one value: setting either changes what the other returns.
    second->DisplayText("Customer");
    EXPECT_EQ(second->Name(), "Customer");
    second->Name("Region");
    EXPECT_EQ(second->DisplayText(), "Region");
    // This lookup goes by order number, GetIndexField by position. Both return null when there is
    // no match; position 3 is one past the end of three fields.
    EXPECT_EQ(m.GetIndexFieldForFieldNum(2), second);
    EXPECT_EQ(m.GetIndexFieldForFieldNum(9), nullptr);
    EXPECT_EQ(m.GetIndexField(3), nullptr);

    // Returns 1 when a field of that name was removed and 0 when none was left to remove.
    EXPECT_EQ(m.DeleteIndexField("Region"), 1);
    EXPECT_EQ(m.DeleteIndexField("Region"), 0);
    EXPECT_EQ(m.GetFieldCount(), 2u);

    // Copying trims the name; equality takes name and order number, order the number.
    CMasterIndexField padded("KEY ", 1, 10, 4);
    EXPECT_EQ(padded.Name(), "KEY");
    padded.Name("KEY  ");
    const CMasterIndexField copy(padded);
    EXPECT_EQ(copy.Name(), "KEY");
    // Equal although the two middle numbers differ: name "KEY" and order number 4 are the same.
    // With order number 5 the next one is not equal, and "Z" sorts before "A" because 1 is less
    // than 2.
    EXPECT_TRUE(copy == CMasterIndexField("KEY", 9, 9, 4));
    EXPECT_FALSE(copy == CMasterIndexField("KEY", 1, 10, 5));
    EXPECT_TRUE(CMasterIndexField("Z", 0, 0, 1) < CMasterIndexField("A", 0, 0, 2));
}

TEST(MasterIndex, RemovingTheLastAssignmentRemovesTheFields)
{
    // The fields belong to the master index as a whole and stay as long as one assignment is left:
    // after PAYROLL goes there are still two, after BILLING none.
    const CQuivMasterIndex base("CUSTNO ", {{"PAYROLL ", 1, 12}, {"BILLING", 3, 24}},
                                {{"CUSTOMER", 1, 10, 1}, {"REGION", 2, 4, 2}});
    EXPECT_EQ(base.Name(), "CUSTNO");

    CQuivMasterIndex one = base;
    EXPECT_EQ(one.RemoveAssignedProfIndex("PAYROLL", 2), 0); // both must match
    EXPECT_EQ(one.RemoveAssignedProfIndex("PAYROLL", 1), 1);
    EXPECT_EQ(one.GetFieldCount(), 2u);
    EXPECT_EQ(one.RemoveAssignedProfIndex("BILLING", 3), 1);
    EXPECT_EQ(one.GetAssignedProfIndexCount(), 0u);
    EXPECT_EQ(one.GetFieldCount(), 0u);
    EXPECT_EQ(base.GetFieldCount(), 2u); // copies own their lists

    // The list handed out is a detached copy; additions append copies.
    CQuivMasterIndex m = base;
    // Changing the copy to 99 leaves the master index at 12. Adding that element makes a second
    // PAYROLL with index number 1, as duplicates are not refused, and a lookup still finds the
    // older one.
    auto list = m.GetAssignedProfileIndexes();
    list.at(0)->VersionsToKeep(99);
    EXPECT_EQ(m.GetAssignedProfIndex("PAYROLL", 1)->VersionsToKeep(), 12);
    m.AddAssignedProfileIndexes(*list.at(0));
    EXPECT_EQ(m.GetAssignedProfIndexCount(), 3u);
    EXPECT_EQ(m.GetAssignedProfIndex("PAYROLL", 1)->VersionsToKeep(), 12); // the first match
    // The new entry is already in the list when it is returned, with an empty name and index
    // number 0, and can be found by those values.
    CMasterIndexAssignedProfileIndex* blank = m.NewProfIndex();
    EXPECT_EQ(blank->ProfileName(), "");
    EXPECT_EQ(blank->IndexNumber(), 0);
    EXPECT_EQ(m.GetAssignedProfIndex("", 0), blank);

    // An element kept through the list outlives its removal.
    std::shared_ptr<CMasterIndexField> kept = m.IndexFields().shared(m.GetIndexField(0));
    // Each call removes one match, so the duplicate PAYROLL takes two calls. The blank entry
    // counts as an assignment too and must go before the fields do.
    m.RemoveAssignedProfIndex("PAYROLL", 1);
    m.RemoveAssignedProfIndex("PAYROLL", 1);
    m.RemoveAssignedProfIndex("BILLING", 3);
    m.RemoveAssignedProfIndex("", 0);
    EXPECT_EQ(m.GetFieldCount(), 0u);
    EXPECT_EQ(kept->Name(), "CUSTOMER");

    // Order and equality go by name: two indexes called "A" are equal although only one has an
    // assignment.
    EXPECT_TRUE(CQuivMasterIndex("A", {}, {}) < CQuivMasterIndex("B", {}, {}));
    EXPECT_TRUE(CQuivMasterIndex("A", {}, {}) == CQuivMasterIndex("A", {{"P", 1, 1}}, {}));
}

TEST(MasterIndexMatch, ConstructorsAndCopies)
{
    const std::string bytes = versionBytes();
    WireReader r(bytes);
    REPORT_VERSION_STR v;
    ASSERT_TRUE(v.decode(r));

    // Built from a master index name and an index number, a match has no position yet: page and
    // line are 0 and the query text is empty.
    const CQuivMasterIndexRpt hit("CUSTNO", 2, v);
    EXPECT_EQ(hit.MasterXID(), "CUSTNO");
    EXPECT_EQ(hit.IndexNumber(), 2);
    EXPECT_EQ(hit.PageNo(), 0);
    EXPECT_EQ(hit.LineNo(), 0);
    EXPECT_EQ(hit.QueryResults(), "");
    EXPECT_EQ(hit.Profile(), "PAYROLL");
    EXPECT_EQ(hit.Version(), 7u);
    EXPECT_EQ(hit.DateOfCtlg(), "2024/01/31");
    EXPECT_EQ(hit.TimeOfCtlg(), "12:30:45");
    EXPECT_EQ(hit.FileSize(), 123456u);
    EXPECT_EQ(hit.ReportDate(), "01/31/2024");
    EXPECT_EQ(hit.ReportTime(), "23:59:59");

    // Built from a query hit, it is the other way round: page, line and text are set, while the
    // master index name stays empty and the index number is 0.
    const CQuivMasterIndexRpt custom(v, 14, 33, "AMOUNT=12.50");
    EXPECT_EQ(custom.MasterXID(), "");
    EXPECT_EQ(custom.IndexNumber(), 0);
    CQuivMasterIndexRpt assigned;
    assigned = custom;
    EXPECT_EQ(assigned.PageNo(), 14);
    EXPECT_EQ(assigned.LineNo(), 33);
    EXPECT_EQ(assigned.QueryResults(), "AMOUNT=12.50");
    EXPECT_EQ(assigned.Version(), 7u);

    // Equality takes master index name, index number, profile and version. The right side has no
    // dates or file size and still equals hit. Order looks at the name first: "A" with index
    // number 9 comes before "CUSTNO" with 2.
    EXPECT_TRUE(hit == CQuivMasterIndexRpt("CUSTNO", 2, version("PAYROLL", 7)));
    EXPECT_FALSE(hit == CQuivMasterIndexRpt("CUSTNO", 2, version("PAYROLL", 8)));
    EXPECT_FALSE(hit == CQuivMasterIndexRpt("CUSTNO", 3, version("PAYROLL", 7)));
    EXPECT_TRUE(CQuivMasterIndexRpt("A", 9, v) < hit);
}

TEST(LogonDefaults, RecordGoldenAndDefaults)
{
    // Both flags start at 1 and the numbers at 0, so a default object is not the same as a record
    // of zeros.
    const CQuivLgnDefaults fresh;
    EXPECT_EQ(fresh.PasswordMinLength(), 0);
    EXPECT_EQ(fresh.PasswordDuration(), 0);
    EXPECT_EQ(fresh.PasswordNeverExpires(), 1);
    EXPECT_EQ(fresh.IdleLogoffTime(), 0);
    EXPECT_EQ(fresh.LogonAttempts(), 0);
    EXPECT_EQ(fresh.UserIdAsPassword(), 1);

    // Six four-byte numbers, 24 bytes. The last is -1 to show that a flag is passed on as it came
    // and is not turned into 0 or 1.
    const std::string bytes = i32(6) + i32(90) + i32(0) + i32(15) + i32(3) + i32(-1);
    ASSERT_EQ(bytes.size(), LgnDefaultsRecord::Size);
    const auto rec = decodeReencode<LgnDefaultsRecord>(bytes);
    CQuivLgnDefaults d(rec);
    EXPECT_EQ(d.PasswordMinLength(), 6);
    EXPECT_EQ(d.PasswordDuration(), 90);
    EXPECT_EQ(d.PasswordNeverExpires(), 0);
    EXPECT_EQ(d.IdleLogoffTime(), 15);
    EXPECT_EQ(d.LogonAttempts(), 3);
    EXPECT_EQ(d.UserIdAsPassword(), -1);

    // Assigning a record to an existing object must replace all six items, including the two
    // defaults of 1; the bytes compared next prove it.
    CQuivLgnDefaults assigned;
    assigned = rec;
    LgnDefaultsRecord back;
    assigned.GetLgnDefaultsDef(back);
    EXPECT_BYTES_EQ(bytes, encoded(back));
    expectEveryTruncationFails<LgnDefaultsRecord>(bytes);
    fuzzDecode<LgnDefaultsRecord>(bytes, 41, 1000);
}

TEST(ImageMapping, RecordGolden)
{
    std::string bytes = field("PAYROLL", 8)     // 0 QV_Report
                        + field("IMAGEAPP", 31) // 8 JU_App
                        + i32(2)                // 39 QV_IndxNum
                        + field("EMPNO", 31)    // 43 QV_IndxFld
                        + i32(5);               // 74 JU_Sub
    // Each group takes 2 + 31 + 4 + 4 = 41 bytes, so the four run from 78 to 242. The values
    // follow from n: group 3 has type "C", name "MAP3" and the numbers 30 and 300, so an item read
    // from the wrong group is noticed.
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        bytes += field(std::string(1, static_cast<char>('A' + n - 1)), 2) // 78 + 41(n-1): MapnType
                 + field(("MAP" + k).c_str(), 31)                         // QV_Mapn
                 + i32(10 * n)                                            // QV_Typen
                 + i32(100 * n);                                          // QV_Lenn
    }
    bytes += i32(30) + i32(1234) + i32(1230); // 242 NumVer, 246 LastVer, 250 ProcessVer
    ASSERT_EQ(bytes.size(), ImageMappingRecord::Size);

    const auto rec = decodeReencode<ImageMappingRecord>(bytes);
    const CQuivImageMapping m(rec);
    EXPECT_EQ(m.QV_Report(), "PAYROLL");
    EXPECT_EQ(m.JU_App(), "IMAGEAPP");
    EXPECT_EQ(m.QV_IndxNum(), 2);
    EXPECT_EQ(m.QV_IndxFld(), "EMPNO");
    EXPECT_EQ(m.JU_Sub(), 5);
    EXPECT_EQ(m.Map1Type(), "A");
    EXPECT_EQ(m.QV_Map2(), "MAP2");
    EXPECT_EQ(m.QV_Type3(), 30);
    EXPECT_EQ(m.QV_Len3(), 300);
    EXPECT_EQ(m.Map4Type(), "D");
    EXPECT_EQ(m.QV_Type4(), 40);
    EXPECT_EQ(m.QV_Len4(), 400);
    EXPECT_EQ(m.NumVer(), 30);
    EXPECT_EQ(m.LastVer(), 1234);
    EXPECT_EQ(m.ProcessVer(), 1230);

    // Built from all twenty-four items in record order, the same record comes out.
    const CQuivImageMapping built("PAYROLL", "IMAGEAPP", 2, "EMPNO", 5, "A", "MAP1", 10, 100, "B",
                                  "MAP2", 20, 200, "C", "MAP3", 30, 300, "D", "MAP4", 40, 400, 30,
                                  1234, 1230);
    CQuivImageMapping copy;
    copy = built;
    ImageMappingRecord back;
    copy.GetImageMappingDef(back);
    EXPECT_BYTES_EQ(bytes, encoded(back));

    // Each item has its own place: the third type changes alone.
    copy.QV_Type3(7);
    // The neighbours of the changed item: the length that follows it in the record, and the same
    // item one group further on.
    EXPECT_EQ(copy.QV_Len3(), 300);
    EXPECT_EQ(copy.QV_Type4(), 40);
    expectEveryTruncationFails<ImageMappingRecord>(bytes);
    fuzzDecode<ImageMappingRecord>(bytes, 51, 2000);
}

TEST(ImportProfile, RecordGoldenAndTrimming)
{
    // The last item ends at 294 + 4 = 298. One-character codes have two bytes, which leaves room
    // for a NUL.
    const std::string bytes = field("NIGHTLY", 9)             // 0 ProfName
                              + field("/in/payroll.txt", 255) // 9 FileName
                              + field("PAYROLL", 8)           // 264 PcRptName
                              + field("2", 2)                 // 272 SourceData
                              + field("1", 2)                 // 274 CrrtCntl
                              + i32(133)                      // 276 LRecl
                              + i32(20240131)                 // 280 FileDate
                              + i32(235959)                   // 284 FileTime
                              + i32(1048576)                  // 288 FileSize
                              + field("Y", 2)                 // 292 AutoImp
                              + i32(27998);                   // 294 BlockLength
    ASSERT_EQ(bytes.size(), ImportProfileRecord::Size);
    const auto rec = decodeReencode<ImportProfileRecord>(bytes);
    const CQuivImportProfile p(rec);
    EXPECT_EQ(p.ProfName(), "NIGHTLY");
    EXPECT_EQ(p.FileName(), "/in/payroll.txt");
    EXPECT_EQ(p.PcRptName(), "PAYROLL");
    EXPECT_EQ(p.SourceData(), "2");
    EXPECT_EQ(p.CrrtCntl(), "1");
    EXPECT_EQ(p.LRecl(), 133);
    EXPECT_EQ(p.FileDate(), 20240131);
    EXPECT_EQ(p.FileTime(), 235959);
    EXPECT_EQ(p.FileSize(), 1048576);
    EXPECT_EQ(p.AutoImp(), "Y");
    EXPECT_EQ(p.BlockLength(), 27998);
    ImportProfileRecord back;
    p.GetImportProfileDef(back);
    EXPECT_BYTES_EQ(bytes, encoded(back));

    // Every text is trimmed by both constructors; setters store what they are given.
    ImportProfileRecord padded = rec;
    padded.profName = "NIGHTLY ";
    padded.fileName = "/in/payroll.txt  ";
    padded.autoImp = "Y ";
    const CQuivImportProfile fromRecord(padded);
    EXPECT_EQ(fromRecord.ProfName(), "NIGHTLY");
    EXPECT_EQ(fromRecord.FileName(), "/in/payroll.txt");
    EXPECT_EQ(fromRecord.AutoImp(), "Y");
    CQuivImportProfile built("NIGHTLY ", "f ", "PAYROLL ", "2 ", "1 ", 133, 0, 0, 0, "N ", 0);
    EXPECT_EQ(built.PcRptName(), "PAYROLL");
    EXPECT_EQ(built.CrrtCntl(), "1");
    // Callers that use a setter have to trim the text themselves.
    built.FileName("x  ");
    EXPECT_EQ(built.FileName(), "x  ");
    EXPECT_EQ(CQuivImportProfile().LRecl(), 0);

    // All 298 bytes are used here, unlike the master index with its padding, so the whole record
    // goes into the check.
    expectEveryTruncationFails<ImportProfileRecord>(bytes);
    fuzzDecode<ImportProfileRecord>(bytes, 61, 2000);
}
