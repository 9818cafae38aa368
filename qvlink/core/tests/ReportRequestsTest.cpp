#include "core/ReportRequests.h"

#include "testing/HexBytes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using namespace qvlink;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le16;
using qvtest::le32;

// A 7531-byte block of zeros with the given pieces placed at their offsets: the packet as
// the request table lays it out.
std::string block(std::initializer_list<std::pair<std::size_t, std::string>> pieces)
{
    std::string b(7531, '\0');
    for (const auto& [offset, bytes] : pieces) b.replace(offset, bytes.size(), bytes);
    return b;
}

TEST(ReportRequests, FixedPacketsMatchTheTable)
{
    const struct {
        const char* name;
        std::string actual;
        std::string expected;
    } cases[] = {
        {"151 open", reportrq::open("PAYROLL", 12, false, 0xA1B2C3D4),
         block({{0, fromHex("97")},
                {1, field("PAYROLL", 8)},
                {9, fromHex("0c 00 00 00")},
                {13, "N"},
                {15, fromHex("d4 c3 b2 a1")}})},
        {"151 open flag Y, long profile cut", reportrq::open("ABCDEFGHIJ", 1, true, 7),
         block({{0, fromHex("97")}, {1, field("ABCDEFG", 8)}, {9, le32(1)}, {13, "Y"},
                {15, le32(7)}})},
        {"11 close", reportrq::withHandle(reportop::Close, 0x1234),
         block({{0, fromHex("0b 34 12")}})},
        {"2 index descriptors", reportrq::withHandle(reportop::IndexDescriptors, -2),
         block({{0, fromHex("02 fe ff")}})},
        {"3 open index", reportrq::openIndex(5, 3), block({{0, fromHex("03 05 00 03 00")}})},
        {"4 page", reportrq::page(reportop::GetPage, 5, 70000),
         block({{0, fromHex("04 05 00 00 fa 70 11 01 00")}})},
        {"5 next page", reportrq::page(reportop::NextPage, 5, 99),
         block({{0, fromHex("05 05 00 00 fa")}})},
        {"6 prev page", reportrq::page(reportop::PrevPage, 5),
         block({{0, fromHex("06 05 00 00 fa")}})},
        {"7 last page", reportrq::page(reportop::LastPage, 5),
         block({{0, fromHex("07 05 00 00 fa")}})},
        {"40 ping", reportrq::ping(0xBEEF), block({{0, fromHex("28 ef be")}})},
        {"103 notes", reportrq::bare(reportop::GetAnnotation), block({{0, "g"}})},
        {"105 delete note", reportrq::bare(reportop::DeleteAnnotation),
         block({{0, fromHex("69")}})},
        {"113 noted pages", reportrq::annotatedPages(17),
         block({{0, fromHex("71")}, {1, le32(17)}, {5, le32(1000)}})},
        {"154 template list", reportrq::expTempList("JSMITH", 100, "T1"),
         block({{0, fromHex("9a")},
                {1, field("JSMITH", 9)},
                {10, le32(1)},
                {14, le32(100)},
                {18, field("T1", 31)}})},
        {"155 template", reportrq::expTempByName(reportop::ExpTempDef, "MONTHLY"),
         block({{0, fromHex("9b")}, {1, "MONTHLY"}})},
        {"156 delete template", reportrq::expTempByName(reportop::ExpTempDelete, "MONTHLY"),
         block({{0, fromHex("9c")}, {1, "MONTHLY"}})},
        {"168 rights, LAN", reportrq::commandSecurity(true), block({{0, fromHex("a8")}})},
        {"182 rights, remote", reportrq::commandSecurity(false), block({{0, fromHex("b6")}})},
        {"181 is PDF", reportrq::bare(reportop::ReportIsPdf), block({{0, fromHex("b5")}})},
        {"111 file info", reportrq::fileRequest(reportop::FileInfo, "PdfFileSizePlease", 160),
         block({{0, "o"}, {1, "PdfFileSizePlease"}, {255, fromHex("a0 00 00 00")}})},
        {"106 overlay download", reportrq::fileRequest(reportop::DownloadOverlay, "FORM1", 106),
         block({{0, "j"}, {1, "FORM1"}, {255, le32(106)}})},
        {"165 e-mail download", reportrq::fileRequest(reportop::DownloadEmailFile, "x.pdf", 165),
         block({{0, fromHex("a5")}, {1, "x.pdf"}, {255, le32(165)}})},
        {"166 e-mail file", reportrq::emailFile(true, 1, 0, 1, "12-15"),
         block({{0, fromHex("a6")},
                {1, "PDF"},
                {255, "12-15"},
                {305, le32(1)},
                {309, le32(0)},
                {313, le32(1)}})},
        {"166 e-mail file as text", reportrq::emailFile(false, 0, 1, 0, ""),
         block({{0, fromHex("a6")}, {1, "text"}, {309, le32(1)}})},
        {"180 PDF range e-mail file", reportrq::pdfRangeEmailFile("3", 1),
         block({{0, fromHex("b4")}, {255, "3"}, {317, le32(1)}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.actual.size(), 7531u);
        EXPECT_BYTES_EQ(c.expected, c.actual);
    }
}

TEST(ReportRequests, TextSearchAndNoteTextRefuseWhatDoesNotFit)
{
    const auto search = reportrq::textSearch(9, "TOTAL", 1, 0, 2, 40, 7, 5);
    ASSERT_TRUE(search);
    EXPECT_BYTES_EQ(block({{0, fromHex("09 09 00 00 fa")},
                           {5, "TOTAL"},
                           {86, le16(1)},
                           {88, le16(0)},
                           {90, le32(2)},
                           {94, le32(40)},
                           {98, le16(7)},
                           {100, le16(5)}}),
                    *search);
    const auto longest = reportrq::textSearch(9, std::string(80, 'x'), 1, 0, 1, 1, 0, 80);
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->substr(5, 81), std::string(80, 'x') + '\0');
    EXPECT_FALSE(reportrq::textSearch(9, std::string(81, 'x'), 1, 0, 1, 1, 0, 81));

    // The note text goes without a terminator; its length leads.
    const auto note = reportrq::saveAnnotation(std::string("a\0b", 3));
    ASSERT_TRUE(note);
    EXPECT_BYTES_EQ(block({{0, "h"}, {1, le32(3)}, {5, std::string("a\0b", 3)}}), *note);
    const auto full = reportrq::saveAnnotation(std::string(7526, 'n'));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), 7531u);
    EXPECT_EQ(full->substr(5), std::string(7526, 'n'));
    EXPECT_FALSE(reportrq::saveAnnotation(std::string(7527, 'n')));
}

std::string criterion(std::uint8_t fieldNo, std::uint8_t op, std::string_view value,
                      std::uint8_t connector)
{
    return std::string(1, char(fieldNo)) + char(op) + field(value, 51) + char(connector);
}

TEST(ReportRequests, IndexPagePacketsWithAndWithoutCriteria)
{
    const auto none = reportrq::indexPage(0x0102, 777, indexmode::PageFirst, false, 4, {});
    ASSERT_TRUE(none);
    // The position is sent for mode 55 only.
    EXPECT_BYTES_EQ(block({{0, fromHex("1a 02 01 00 fa 00 00 00 00 38 00")}}), *none);

    const std::string crit = criterion(0, 7, "SMITH", 1) + criterion(1, 5, "2020", 3);
    const auto with = reportrq::indexPage(0x0102, 350, indexmode::PageAt, true, 4, crit);
    ASSERT_TRUE(with);
    EXPECT_BYTES_EQ(block({{0, fromHex("1a 02 01 00 fa 5e 01 00 00 37 01 02 01 04 00 37 02 00")},
                           {18, crit}}),
                    *with);

    const std::string max(139 * 54, '\x01');
    EXPECT_TRUE(reportrq::indexPage(1, 0, indexmode::PageAt, true, 1, max));
    EXPECT_FALSE(reportrq::indexPage(1, 0, indexmode::PageAt, true, 1, max + std::string(54, 1)));
}

TEST(ReportRequests, IndexListPacketsCarryCriteriaAndTheWantedCount)
{
    const std::string crit = criterion(2, 1, "A", 3);
    const auto list = reportrq::indexList(7, 2, indexmode::ListFirst, crit);
    ASSERT_TRUE(list);
    EXPECT_BYTES_EQ(block({{0, fromHex("0a 07 00 02 00 35 01 00")}, {8, crit}}), *list);

    const auto ex = reportrq::indexListEx(7, 2, indexmode::ListNext, {}, 1000);
    ASSERT_TRUE(ex);
    EXPECT_BYTES_EQ(block({{0, fromHex("1e 07 00 02 00 34 00 00")}, {1088, le16(1000)}}), *ex);

    const std::string twenty(20 * 54, '\x02');
    const auto full = reportrq::indexListEx(7, 2, indexmode::ListAt, twenty, 1000);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->substr(8, 1080), twenty);
    EXPECT_EQ(full->substr(1088, 2), le16(1000));
    EXPECT_FALSE(reportrq::indexListEx(7, 2, indexmode::ListAt, twenty + std::string(54, 2), 1));
    EXPECT_FALSE(reportrq::indexList(7, 2, indexmode::ListAt, std::string(140 * 54, 2)));
}

} // namespace
