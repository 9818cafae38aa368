// The report catalogue of the stand-in server: the demo file and the sections it is read
// with, paging of sorted lists, and the file service's replies against their layouts.
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueRecords.h"
#include "testserver/CatalogueSections.h"
#include "testserver/FileService.h"
#include "testserver/SortedPage.h"

#include "qvlink/core/wire/WireReader.h"

#include "testing/HexBytes.h"

#include <gtest/gtest.h>

using namespace testserver;
using qvtest::fromHex;
using qvtest::le32;

TEST(DemoCatalogue, EveryListHasContentAndEveryReferenceResolves)
{
    const Catalogue c = loadCatalogue(QV_DEMO_CATALOGUE);
    EXPECT_GE(c.reportGroups.size(), 4u);
    EXPECT_GE(c.profiles.size(), 10u);
    EXPECT_FALSE(c.masterIndexes.empty());
    EXPECT_FALSE(c.customIndexes.empty());
    EXPECT_FALSE(c.importProfiles.empty());
    EXPECT_FALSE(c.importFiles.empty());
    EXPECT_FALSE(c.archiveGroups.empty());
    EXPECT_FALSE(c.departments.empty());
    for (const User& u : c.users)
        EXPECT_FALSE(u.name.empty()) << u.id;

    for (const ReportGroup& g : c.reportGroups) {
        for (const std::string& p : g.profiles)
            EXPECT_NE(findProfile(c, p), nullptr) << p;
        for (const std::string& u : g.users)
            EXPECT_NE(c.findUser(u), nullptr) << u;
    }
    for (const Profile& p : c.profiles) {
        EXPECT_FALSE(p.versions.empty()) << p.name;
        // An overlay is named without its extension: overlay F needs a file F.bmp among the
        // catalogue's files.
        if (!p.formOverlay.empty()) {
            EXPECT_NE(findFile(c.files, p.formOverlay + ".bmp"), nullptr) << p.formOverlay;
        }
    }
    for (const MasterIndex& m : c.masterIndexes)
        for (const MasterIndexHit& h : m.hits) {
            const Profile* p = findProfile(c, h.profile);
            // Fatal, because the next line dereferences p.
            ASSERT_NE(p, nullptr) << h.profile;
            EXPECT_NE(findVersion(*p, h.version), nullptr) << h.profile << " " << h.version;
        }
    for (const CustomIndex& x : c.customIndexes) {
        EXPECT_FALSE(x.script.empty());
        for (const CustomMatch& m : x.matches) {
            const Profile* p = findProfile(c, m.profile);
            ASSERT_NE(p, nullptr) << m.profile;
            EXPECT_NE(findVersion(*p, m.version), nullptr);
        }
    }
}

TEST(CatalogueSections, GeneratedVersionsEndEachMonth)
{
    const Catalogue c = parseCatalogue(R"({"profiles": [
        {"name": "P", "versions": {"count": 3, "pages": 2, "from": "20231231"}}]})");
    ASSERT_EQ(c.profiles.size(), 1u);
    const auto& v = c.profiles[0].versions;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].reportDate, "20231231");
    EXPECT_EQ(v[1].reportDate, "20240131");
    // Each step lands on the last day of the next month instead of adding a fixed number of days:
    // 31 December, 31 January, then 29 February, as 2024 is a leap year.
    EXPECT_EQ(v[2].reportDate, "20240229");
    EXPECT_EQ(v[2].number, 3u);
    EXPECT_EQ(v[2].pages, 2u);
}

TEST(CatalogueSections, RefuseWhatTheWireCannotCarry)
{
    // The texts break, in turn, these rules: profile name length, unique profiles, fields per
    // index (six here), group name length, a version in each master index hit, unique custom index
    // ids, file names without a path, archive group length. Give a new entry a single flaw, since
    // the loop accepts any CatalogueError.
    const char* refused[] = {
        R"({"profiles": [{"name": "TOOLONG1"}]})",
        R"({"profiles": [{"name": "A"}, {"name": "A"}]})",
        R"({"profiles": [{"name": "A", "indexes": [{"name": "I", "fields": [{"name": "1"},
            {"name": "2"}, {"name": "3"}, {"name": "4"}, {"name": "5"}, {"name": "6"}]}]}]})",
        R"({"reportGroups": [{"name": "GROUPNAME"}]})",
        R"({"masterIndexes": [{"name": "M", "keys": {"K": [["P"]]}}]})",
        R"({"customIndexes": [{"id": 1}, {"id": 1}]})",
        R"({"files": [{"name": "../x.bmp"}]})",
        R"({"archiveGroups": ["AN ARCHIVE GROUP"]})",
    };
    for (const char* text : refused)
        EXPECT_THROW(parseCatalogue(text), CatalogueError) << text;
}

TEST(SortedPage, FromAStartKeyEitherWayWithOrWithoutIt)
{
    const std::vector<int> keys{10, 20, 30, 40, 50};
    // The comparator places an entry against the start key: negative before it, zero on it,
    // positive after it. The results are positions in keys, not the keys themselves.
    const auto page = [&](bool hasStart, int start, bool forward, bool inclusive, std::size_t n) {
        return pagePositions(keys, PageQuery{hasStart, forward, inclusive, n}, [&](int k) {
            return k < start ? -1 : k == start ? 0 : 1;
        });
    };
    using P = std::vector<std::size_t>;
    EXPECT_EQ(page(false, 0, true, true, 2), (P{0, 1}));
    // Without a start key a backward page begins at the last entry, and its positions come in
    // falling order.
    EXPECT_EQ(page(false, 0, false, true, 2), (P{4, 3}));
    EXPECT_EQ(page(true, 30, true, true, 9), (P{2, 3, 4}));
    // 30 stands at position 2, so leaving it out starts the page at 3 forwards and at 1 backwards.
    // The limit of 9 exceeds the list, which therefore ends the page.
    EXPECT_EQ(page(true, 30, true, false, 9), (P{3, 4}));
    EXPECT_EQ(page(true, 30, false, true, 9), (P{2, 1, 0}));
    EXPECT_EQ(page(true, 30, false, false, 9), (P{1, 0}));
    // A start key between entries.
    EXPECT_EQ(page(true, 35, true, true, 9), (P{3, 4}));
    // 35 lies between positions 2 and 3: forwards begins at 40, backwards at 30.
    EXPECT_EQ(page(true, 35, false, true, 9), (P{2, 1, 0}));
    EXPECT_EQ(page(true, 99, true, true, 9), P{});
}

TEST(FileService, InformationAndChunksFollowTheirLayouts)
{
    ServerFile f;
    f.name = "FORM.bmp";
    f.bytes = "ABCDEFG";
    // Six different values, so that exchanged times or halves show up in the comparison.
    f.created = {1, 2};
    f.accessed = {3, 4};
    f.written = {5, 6};
    // Reply offsets less the 4-byte Header: times at 4, 12, 20; size at 28 and 32; name
    // at 36 (254 bytes); page at 290.
    const std::string info = fileInformation(f, f.name, 9);
    EXPECT_BYTES_EQ(std::string(4, '\0') + le32(1) + le32(2) + le32(3) + le32(4) + le32(5) +
                        le32(6) + le32(7) + le32(0) + qvtest::field("FORM.bmp", 254) + le32(9),
                    info);

    // Seven bytes cut in threes give ABC, DEF and G. Code 106 appears as 6a in the second byte of
    // each frame.
    const Reply r = downloadReply(106, f.bytes, 3);
    ASSERT_EQ(r.frames.size(), 3u);
    for (const Frame& frame : r.frames)
        EXPECT_EQ(frame.form, qvlink::FrameForm::Long);
    // First: Header, first flag, total 7 at 6, 4 unused bytes, length 3 at 14, data.
    EXPECT_BYTES_EQ(fromHex("02 6a 00 00 01 00") + le32(7) + le32(0) + le32(3) + "ABC",
                    r.frames[0].data);
    // Between: no total slot; length at 10.
    EXPECT_BYTES_EQ(fromHex("02 6a 00 00 00 00") + le32(0) + le32(3) + "DEF", r.frames[1].data);
    // Last: the wide layout again, without a total.
    EXPECT_BYTES_EQ(fromHex("02 6a 00 00 00 01") + le32(0) + le32(0) + le32(1) + "G",
                    r.frames[2].data);

    // Empty content still yields one frame, with the first and last flags both set and a zero
    // length, so a download always has an end.
    const Reply empty = downloadReply(164, "");
    ASSERT_EQ(empty.frames.size(), 1u);
    EXPECT_BYTES_EQ(fromHex("02 a4 00 00 01 01") + le32(0) + le32(0) + le32(0),
                    empty.frames[0].data);
}

// Version records carry the catalogue date and time in the form a version list shows
// (the time without its last four characters reads "06:30:00"); other texts go as they are.
TEST(CatalogueRecords, VersionRecordsCarryDateAndTimeInTheirDisplayForm)
{
    // Only the plain digit forms are rewritten; the four-digit time and the date with dashes stay
    // unchanged.
    const struct {
        const char* date;
        const char* time;
        const char* wireDate;
        const char* wireTime;
    } cases[] = {
        {"20240131", "063000", "2024/01/31", "06:30:00.000"},
        {"2024-01-31", "0630", "2024-01-31", "0630"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        Version v;
        v.dateOfCtlg = c.date;
        v.timeOfCtlg = c.time;
        qvlink::WireWriter w(84);
        records::version(w, 0, "P", v);
        qvlink::WireReader r(w.data());
        EXPECT_EQ(r.text(28, 11), c.wireDate);
        EXPECT_EQ(r.text(39, 14), c.wireTime);
    }
}
