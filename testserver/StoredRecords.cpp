/*
 * Turns fixed-layout binary records into profiles, master indexes and export templates. Each
 * reader picks values at set byte offsets through one WireReader, which it also hands to the
 * helpers, and asks its ok() after a batch of reads. Counts found in the record are checked before
 * they drive a loop. A record that fails a check gives nullopt, not a partly filled result.
 */
#include "testserver/StoredRecords.h"

#include "qvlink/core/wire/WireReader.h"

namespace testserver::records {

namespace {

using qvlink::WireReader;

// Sizes in bytes, which must agree with the offsets read below: the last overlay number starts at
// 914 + 4 * 3 = 926 and ends at 930, and the last number of a test field starts at 114 and ends at
// 118.
constexpr std::size_t kRecord = 930;
constexpr std::size_t kIdentifier = 39;
constexpr std::size_t kIndexHeader = 61;
constexpr std::size_t kIndexField = 67;
constexpr std::size_t kTestField = 118;
constexpr std::int32_t kMaxDefinitions = 10;

// An empty text counts as 'P'. Index definitions use this for their type as well as fields for
// their level.
char levelLetter(const std::string& text)
{
    return text.empty() ? 'P' : text[0];
}

// Refusing negative counts matters because some are later cast to std::size_t, where -1 would
// become a huge number.
bool inRange(std::int32_t n, std::int32_t high)
{
    return n >= 0 && n <= high;
}

// Offsets count from the start of this field's slot, and the first 10 bytes are passed over. The
// caller moves `at` on by kIndexField.
IndexFieldDef indexField(WireReader& r, std::size_t at)
{
    IndexFieldDef f;
    f.name = r.text(at + 10, 31);
    f.line = r.u16(at + 41);
    f.column = r.i32(at + 43);
    f.length = r.i32(at + 47);
    f.type = r.i32(at + 51);
    // Only "F" means descending; an empty text counts as ascending.
    f.ascending = r.text(at + 55, 2) != "F";
    f.order = r.i32(at + 57);
    f.level = levelLetter(r.text(at + 61, 2));
    f.century = r.i32(at + 63);
    return f;
}

// The line takes 4 bytes here but 2 in an index field, so the two layouts cannot share offsets.
TestFieldDef testField(WireReader& r, std::size_t at)
{
    TestFieldDef t;
    t.name = r.text(at + 12, 31);
    t.line = r.i32(at + 43);
    t.column = r.i32(at + 47);
    t.length = r.i32(at + 51);
    t.trueTest = r.text(at + 55, 2);
    t.testType = r.i32(at + 57);
    t.literal = r.text(at + 61, 51);
    t.level = levelLetter(r.text(at + 112, 2));
    t.order = r.i32(at + 114);
    return t;
}

} // namespace

// The body is the fixed part, two counts, the identifiers, then each definition followed by its
// own fields and tests. `at` walks through them and must stop exactly at the end: one identifier
// and one definition with two fields and no tests need 938 + 39 + 61 + 2 * 67 = 1172 bytes.
std::optional<Profile> readReportDefinitionBody(std::string_view body)
{
    WireReader r(body);
    if (body.size() < kRecord + 8) return std::nullopt;
    Profile p;
    p.name = r.text(0, 8);
    p.description = r.text(8, 31);
    p.archiveGroup = r.text(39, 12);
    // The members are listed in the order their numbers lie in the record. Swapping two would load
    // each with the other's value.
    int* numbers1[] = {&p.dateRow,    &p.dateColumn, &p.dateLength,  &p.timeRow,
                       &p.timeColumn, &p.timeLength, &p.maxVerToKeep};
    for (std::size_t i = 0; i < 7; ++i)
        *numbers1[i] = r.i32(51 + 4 * i);
    p.dataValue = r.text(79, 255);
    p.formOverlay = r.text(334, 261);
    int* numbers2[] = {&p.headerRows, &p.footerRows, &p.minVers,
                       &p.maxVers,    &p.cacheType,  &p.cacheCount};
    for (std::size_t i = 0; i < 6; ++i)
        *numbers2[i] = r.i32(595 + 4 * i);
    p.repSepOnly = r.text(619, 2);
    p.maxRptToKeep = r.i32(621);
    p.currentExt = r.text(625, 4);
    p.autoPurge = r.text(629, 2);
    p.autoPurgeOption = r.text(631, 2);
    p.autoPurgeValue = r.i32(633);
    p.resourceId = r.text(637, 9);
    p.reportType = r.text(646, 2);
    p.maxToKeep = r.i32(648);
    p.fontName = r.text(652, 256);
    p.fontSize = r.i32(908);
    p.fontBold = r.text(912, 2) == "1";
    int* overlay[] = {&p.overlayX, &p.overlayY, &p.overlayWidth, &p.overlayHeight};
    for (std::size_t i = 0; i < 4; ++i)
        *overlay[i] = r.i32(914 + 4 * i);

    const std::int32_t ids = r.i32(kRecord);
    const std::int32_t defs = r.i32(kRecord + 4);
    // Both counts are checked before any part is read, which bounds the loops below.
    if (p.name.empty() || !inRange(ids, kMaxDefinitions) || !inRange(defs, kMaxDefinitions))
        return std::nullopt;
    std::size_t at = kRecord + 8;
    for (std::int32_t i = 0; i < ids; ++i, at += kIdentifier) {
        ReportIdentifier id;
        id.name = r.text(at + 8, 21);
        id.sequence = r.i32(at + 29);
        id.row = r.i16(at + 33);
        id.column = r.i16(at + 35);
        id.length = r.i16(at + 37);
        p.identifiers.push_back(std::move(id));
    }
    for (std::int32_t i = 0; i < defs; ++i) {
        IndexDefinition d;
        d.name = r.text(at + 8, 31);
        d.number = r.i32(at + 39);
        d.type = levelLetter(r.text(at + 43, 2));
        d.security = r.i32(at + 49) != 0;
        const std::int32_t fields = r.i32(at + 53);
        const std::int32_t tests = r.i32(at + 57);
        // The counts are tested before `at` moves on, so a bad header ends the work before its
        // fields and tests are read.
        if (!r.ok() || !inRange(fields, 1000) || !inRange(tests, 1000)) return std::nullopt;
        at += kIndexHeader;
        for (std::int32_t j = 0; j < fields; ++j, at += kIndexField)
            d.fields.push_back(indexField(r, at));
        // The tests start where the last field ended, so this loop must follow the one for the
        // fields.
        for (std::int32_t j = 0; j < tests; ++j, at += kTestField)
            d.tests.push_back(testField(r, at));
        p.indexes.push_back(std::move(d));
    }
    // Every byte belongs to a part the counts announce.
    if (!r.ok() || at != body.size()) return std::nullopt;
    return p;
}

// Both tables have room for 9 entries at fixed places. The assigned ones start at 4 in steps of
// 25, and 4 + 9 * 25 = 229 is where the count of fields lies.
std::optional<MasterIndex> readMasterIndexDefinition(std::string_view record)
{
    WireReader r(record);
    MasterIndex m;
    const std::int32_t assigned = r.i32(0);
    m.name = r.text(4, 9);
    const std::uint16_t fields = r.u16(229);
    if (!r.ok() || m.name.empty() || !inRange(assigned, 9) || fields > 9) return std::nullopt;
    for (std::int32_t i = 0; i < assigned; ++i) {
        // The name read above fills the first 9 bytes of slot 0, so that slot's profile starts at
        // 13 and the next one's at 38.
        const std::size_t at = 4 + static_cast<std::size_t>(i) * 25;
        m.assigned.push_back({r.text(at + 9, 8), r.i32(at + 17), r.i32(at + 21)});
    }
    for (std::size_t i = 0; i < fields; ++i) {
        const std::size_t at = 231 + i * 52;
        // Values are passed by position, not in byte order: the number at 48 goes in before the
        // one at 44.
        m.fields.push_back({r.text(at + 9, 31), r.i32(at + 40), r.i32(at + 48), r.i32(at + 44)});
    }
    if (!r.ok()) return std::nullopt;
    return m;
}

std::optional<StoredTemplate> readExportTemplate(std::string_view record)
{
    WireReader r(record);
    StoredTemplate out;
    out.profile = r.text(0, 8);
    ExportTemplateDef& t = out.definition;
    t.name = r.text(8, 31);
    t.method = r.text(39, 2);
    t.startApp = r.text(41, 2);
    t.application = r.text(43, 14);
    t.headerRows = r.i16(57);
    t.footerRows = r.i16(59);
    t.quote = r.text(61, 2);
    t.quoteChar = r.text(63, 2);
    t.separator = r.text(65, 2);
    t.targetDir = r.text(67, 255);
    t.targetFile = r.text(322, 14);
    t.passFile = r.text(336, 2);
    t.collapse = r.text(338, 2);
    t.headings = r.text(340, 2).starts_with('1');
    t.owner = r.text(342, 9);
    const std::int32_t fields = r.i32(351);
    if (!r.ok() || t.name.empty() || !inRange(fields, 32)) return std::nullopt;
    for (std::int32_t i = 0; i < fields; ++i) {
        // Every field takes 702 bytes however many tests it uses: 63 of its own and 9 * 71 for
        // tests. Field 2 starts at 355 + 2 * 702 = 1759.
        const std::size_t at = 355 + static_cast<std::size_t>(i) * 702;
        ExportFieldDef f;
        f.number = r.i32(at + 0);
        f.column = r.text(at + 4, 33);
        f.type = r.text(at + 37, 2);
        f.line = r.i32(at + 39);
        f.col = r.i32(at + 43);
        f.width = r.i32(at + 47);
        f.target = r.i32(at + 51);
        f.level = r.text(at + 55, 2);
        f.repeat = r.text(at + 57, 2);
        const std::int32_t tests = r.i32(at + 59);
        // A tenth test would be read from the next field's slot.
        if (!inRange(tests, 9)) return std::nullopt;
        for (std::int32_t j = 0; j < tests; ++j) {
            const std::size_t tat = at + 63 + static_cast<std::size_t>(j) * 71;
            ExportTestFieldDef x;
            x.number = r.i32(tat + 0);
            x.name = r.text(tat + 4, 21);
            x.type = r.i32(tat + 25);
            x.trueTest = r.text(tat + 29, 2);
            x.value = r.text(tat + 31, 26);
            x.line = r.i32(tat + 57);
            x.column = r.i32(tat + 61);
            x.width = r.i32(tat + 65);
            x.level = r.text(tat + 69, 2);
            f.tests.push_back(std::move(x));
        }
        t.fields.push_back(std::move(f));
    }
    if (!r.ok()) return std::nullopt;
    return out;
}

} // namespace testserver::records
