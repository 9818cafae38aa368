/*
 * Turns catalogue entries into the byte layouts of the replies, with each value at a fixed offset.
 * Some functions write one record at a given position in the caller's writer, so that records can
 * be set side by side in a list; the others build the whole data of a reply and return it. Index
 * records, export templates and master index assignments have a fixed number of slots and leave
 * out what does not fit, with the count cut to match. The report definition instead packs its
 * identifiers and indexes one after another without gaps.
 */
#include "testserver/CatalogueRecords.h"

#include "testserver/CatalogueTime.h"

#include <algorithm>

namespace testserver::records {

namespace {

using qvlink::WireWriter;

// Any level other than 'P' or 'D' is sent as "U", so an unset one still gives a valid letter.
std::string levelText(char level)
{
    return level == 'P' || level == 'D' ? std::string(1, level) : std::string("U");
}

// REPORT_INDEX_STR (61 bytes): the header of an index in the index record and in the
// report definition body.
void indexHeader(WireWriter& w, std::size_t at, std::string_view profile, const IndexDefinition& d,
                 std::size_t fields, std::size_t tests)
{
    w.text(at + 0, 8, profile);
    w.text(at + 8, 31, d.name);
    w.i32(at + 39, d.number);
    w.text(at + 43, 2, levelText(d.type));
    w.i32(at + 45, -1);
    w.i32(at + 49, d.security ? 1 : 0);
    // The counts come from the caller because they must match what follows: indexRecord passes at
    // most five of each, reportDefinitionBody the full sizes.
    w.i32(at + 53, static_cast<std::int32_t>(fields));
    w.i32(at + 57, static_cast<std::int32_t>(tests));
}

// INDEX_FIELD_WHOLE_STR (67 bytes).
void indexField(WireWriter& w, std::size_t at, const IndexFieldDef& f)
{
    // Bytes 0 to 9 of the record are not written here; the name starts at 10.
    w.text(at + 10, 31, f.name);
    // The line takes two bytes here but four in a test field, so the column follows at 43.
    w.u16(at + 41, static_cast<std::uint16_t>(f.line));
    w.i32(at + 43, f.column);
    w.i32(at + 47, f.length);
    w.i32(at + 51, f.type);
    w.text(at + 55, 2, f.ascending ? "T" : "F");
    w.i32(at + 57, f.order);
    w.text(at + 61, 2, levelText(f.level));
    w.i32(at + 63, f.century);
}

// TEST_FIELD_STR (118 bytes).
void testField(WireWriter& w, std::size_t at, const TestFieldDef& t)
{
    // Bytes 0 to 11 are not written here.
    w.text(at + 12, 31, t.name);
    w.i32(at + 43, t.line);
    w.i32(at + 47, t.column);
    w.i32(at + 51, t.length);
    w.text(at + 55, 2, t.trueTest);
    w.i32(at + 57, t.testType);
    w.text(at + 61, 51, t.literal);
    w.text(at + 112, 2, levelText(t.level));
    w.i32(at + 114, t.order);
}

// Each size is the end of the last value its writer puts down: 57 + 4 = 61 for the header, 63 + 4
// = 67 for a field, 114 + 4 = 118 for a test. A changed layout needs its size changed too, or
// neighbouring records overlap.
constexpr std::size_t kIndexHeader = 61;
constexpr std::size_t kIndexField = 67;
constexpr std::size_t kTestField = 118;
// With five slots of each kind the index record comes to 61 + 5 * 67 + 5 * 118 = 986 bytes, which
// is kIndexRecord.
constexpr std::size_t kIndexSlots = 5;

} // namespace

void profile(WireWriter& w, std::size_t at, const Profile& p)
{
    w.text(at, 8, p.name);
    w.text(at + 8, 31, p.description);
}

// Fills 84 bytes (68 + 16), which is kVersion. Custom and master index matches embed this record
// at offset 4 of their own.
void version(WireWriter& w, std::size_t at, std::string_view profile, const Version& v)
{
    w.text(at + 0, 8, profile);
    w.u32(at + 8, v.number);
    w.text(at + 12, 4, v.extension);
    w.text(at + 16, 12, v.archiveLabel);
    w.text(at + 28, 11, recordDate(v.dateOfCtlg));
    w.text(at + 39, 14, recordTime(v.timeOfCtlg));
    w.u32(at + 53, v.fileSize);
    w.text(at + 57, 11, v.reportDate);
    w.text(at + 68, 16, v.reportTime);
}

void indexRecord(WireWriter& w, std::size_t at, std::string_view profile, const IndexDefinition& d)
{
    const std::size_t fields = std::min(d.fields.size(), kIndexSlots);
    const std::size_t tests = std::min(d.tests.size(), kIndexSlots);
    indexHeader(w, at, profile, d, fields, tests);
    for (std::size_t i = 0; i < fields; ++i)
        indexField(w, at + kIndexHeader + i * kIndexField, d.fields[i]);
    // The tests start after all five field slots, used or not: at + 61 + 335 = at + 396, even for
    // an index with one field.
    const std::size_t testsAt = at + kIndexHeader + kIndexSlots * kIndexField;
    for (std::size_t i = 0; i < tests; ++i)
        testField(w, testsAt + i * kTestField, d.tests[i]);
}

// The record ends at 92 + width + 4: 224 bytes with the narrow results, 1376 with the wide ones.
// Bytes 0 to 3 are not written here.
void customMatch(WireWriter& w, std::size_t at, const CustomMatch& m, bool wide, const Version* v)
{
    // A copy, so the catalogue's version stays as it is. When v is null the match is still sent,
    // with its own version number and the other version values at their defaults.
    Version shown = v != nullptr ? *v : Version{};
    shown.number = m.version;
    version(w, at + 4, m.profile, shown);
    w.u32(at + 88, m.page);
    const std::size_t width = wide ? 1280 : 128;
    w.text(at + 92, width, m.results);
    w.u32(at + 92 + width, m.line);
}

std::string reportDefinitionBody(const Profile& p)
{
    // Room for the fixed part: 8 bytes before the body and 938 of body, the two counts at 930 and
    // 934 included. Identifiers and indexes are written beyond it.
    WireWriter w(8 + 930 + 8);
    const std::size_t r = 8; // the body starts at reply offset 8 (4 after the Header)
    w.text(r + 0, 8, p.name);
    w.text(r + 8, 31, p.description);
    w.text(r + 39, 12, p.archiveGroup);
    // The order of the values in these arrays is their order in the record; each takes four bytes,
    // so seven from offset 51 end at 79, where the next text begins.
    const int numbers1[] = {p.dateRow,    p.dateColumn, p.dateLength,  p.timeRow,
                            p.timeColumn, p.timeLength, p.maxVerToKeep};
    for (std::size_t i = 0; i < 7; ++i)
        w.i32(r + 51 + 4 * i, numbers1[i]);
    w.text(r + 79, 255, p.dataValue);
    w.text(r + 334, 261, p.formOverlay);
    const int numbers2[] = {p.headerRows, p.footerRows, p.minVers,
                            p.maxVers,    p.cacheType,  p.cacheCount};
    for (std::size_t i = 0; i < 6; ++i)
        w.i32(r + 595 + 4 * i, numbers2[i]);
    w.text(r + 619, 2, p.repSepOnly);
    w.i32(r + 621, p.maxRptToKeep);
    w.text(r + 625, 4, p.currentExt);
    w.text(r + 629, 2, p.autoPurge);
    w.text(r + 631, 2, p.autoPurgeOption);
    w.i32(r + 633, p.autoPurgeValue);
    w.text(r + 637, 9, p.resourceId);
    w.text(r + 646, 2, p.reportType);
    w.i32(r + 648, p.maxToKeep);
    w.text(r + 652, 256, p.fontName);
    w.i32(r + 908, p.fontSize);
    w.text(r + 912, 2, p.fontBold ? "1" : "0");
    const int overlay[] = {p.overlayX, p.overlayY, p.overlayWidth, p.overlayHeight};
    for (std::size_t i = 0; i < 4; ++i)
        w.i32(r + 914 + 4 * i, overlay[i]);
    w.i32(r + 930, static_cast<std::int32_t>(p.identifiers.size()));
    w.i32(r + 934, static_cast<std::int32_t>(p.indexes.size()));

    // From here on the offsets depend on the data, so at must move on by exactly the size of each
    // item written.
    std::size_t at = r + 938;
    for (const ReportIdentifier& id : p.identifiers) {
        w.text(at + 0, 8, p.name);
        w.text(at + 8, 21, id.name);
        w.i32(at + 29, id.sequence);
        w.i16(at + 33, static_cast<std::int16_t>(id.row));
        w.i16(at + 35, static_cast<std::int16_t>(id.column));
        w.i16(at + 37, static_cast<std::int16_t>(id.length));
        at += 39;
    }
    // No empty slots here, unlike indexRecord: an index with two fields and one test takes 61 + 2
    // * 67 + 118 = 313 bytes, and the next header follows at once.
    for (const IndexDefinition& d : p.indexes) {
        indexHeader(w, at, p.name, d, d.fields.size(), d.tests.size());
        at += kIndexHeader;
        for (const IndexFieldDef& f : d.fields) {
            indexField(w, at, f);
            at += kIndexField;
        }
        for (const TestFieldDef& t : d.tests) {
            testField(w, at, t);
            at += kTestField;
        }
    }
    // The length counts the body from r and not itself: 938 without identifiers and indexes, 977
    // with one identifier. Dropping the first four bytes then makes this length the start of the
    // returned data.
    w.u32(4, static_cast<std::uint32_t>(at - r));
    return w.take().substr(4);
}

std::string exportTemplate(std::string_view profile, const ExportTemplateDef& t)
{
    WireWriter w(kExportTemplate);
    w.text(0, 8, profile);
    w.text(8, 31, t.name);
    w.text(39, 2, t.method);
    w.text(41, 2, t.startApp);
    w.text(43, 14, t.application);
    w.i16(57, static_cast<std::int16_t>(t.headerRows));
    w.i16(59, static_cast<std::int16_t>(t.footerRows));
    w.text(61, 2, t.quote);
    w.text(63, 2, t.quoteChar);
    w.text(65, 2, t.separator);
    w.text(67, 255, t.targetDir);
    w.text(322, 14, t.targetFile);
    w.text(336, 2, t.passFile);
    w.text(338, 2, t.collapse);
    w.text(340, 2, t.headings ? "1" : "0");
    w.text(342, 9, t.owner);
    // The template has 32 field slots of 702 bytes after offset 355, which gives 355 + 32 * 702 =
    // 22819, the value of kExportTemplate. Further fields are left out.
    const std::size_t fields = std::min<std::size_t>(t.fields.size(), 32);
    w.i32(351, static_cast<std::int32_t>(fields));
    for (std::size_t i = 0; i < fields; ++i) {
        const ExportFieldDef& f = t.fields[i];
        const std::size_t at = 355 + i * 702;
        w.i32(at + 0, f.number);
        w.text(at + 4, 33, f.column);
        w.text(at + 37, 2, f.type);
        w.i32(at + 39, f.line);
        w.i32(at + 43, f.col);
        w.i32(at + 47, f.width);
        w.i32(at + 51, f.target);
        w.text(at + 55, 2, f.level);
        w.text(at + 57, 2, f.repeat);
        // Nine test slots of 71 bytes fill the field slot exactly: 63 + 9 * 71 = 702. A tenth test
        // would run into the next field, so the number is capped.
        const std::size_t tests = std::min<std::size_t>(f.tests.size(), 9);
        w.i32(at + 59, static_cast<std::int32_t>(tests));
        for (std::size_t j = 0; j < tests; ++j) {
            const ExportTestFieldDef& x = f.tests[j];
            const std::size_t tat = at + 63 + j * 71;
            w.i32(tat + 0, x.number);
            w.text(tat + 4, 21, x.name);
            w.i32(tat + 25, x.type);
            w.text(tat + 29, 2, x.trueTest);
            w.text(tat + 31, 26, x.value);
            w.i32(tat + 57, x.line);
            w.i32(tat + 61, x.column);
            w.i32(tat + 65, x.width);
            w.text(tat + 69, 2, x.level);
        }
    }
    return w.take();
}

std::string masterIndexDefinition(const MasterIndex& m, std::size_t firstAssigned)
{
    constexpr std::size_t kSlots = 9;
    // The comparison keeps the unsigned subtraction from wrapping when firstAssigned is past the
    // end. With 12 assignments and firstAssigned 9, three are sent; with 12 or more, none, but the
    // fields still follow.
    const std::size_t available =
        firstAssigned < m.assigned.size() ? m.assigned.size() - firstAssigned : 0;
    const std::size_t used = std::min(available, kSlots);
    // Offsets after the Header: 0 count; 4 nine slots of 25; 229 field count; 231 fields.
    WireWriter w(231 + m.fields.size() * 52);
    w.i32(0, static_cast<std::int32_t>(used));
    // The first slot names the master index even when no assignment fills it.
    w.text(4, 9, m.name);
    for (std::size_t i = 0; i < used; ++i) {
        const MasterIndexAssignment& a = m.assigned[firstAssigned + i];
        const std::size_t at = 4 + i * 25;
        w.text(at + 0, 9, m.name);
        w.text(at + 9, 8, a.profile);
        w.i32(at + 17, a.indexNumber);
        w.i32(at + 21, a.versionsToKeep);
    }
    // The fields do not depend on firstAssigned, so each piece of a long definition carries all of
    // them again.
    w.u16(229, static_cast<std::uint16_t>(m.fields.size()));
    for (std::size_t i = 0; i < m.fields.size(); ++i) {
        const MasterIndexField& f = m.fields[i];
        const std::size_t at = 231 + i * 52;
        w.text(at + 0, 9, m.name);
        w.text(at + 9, 31, f.name);
        w.i32(at + 40, f.type);
        w.i32(at + 44, f.order);
        w.i32(at + 48, f.length);
    }
    return w.take();
}

} // namespace testserver::records
