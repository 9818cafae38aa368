/*
 * Checks the packets built by the reportrq functions byte for byte against hand-written layouts.
 * An expected packet comes from block, which starts with zeros and places the named pieces, while
 * bytesOf turns the built packet, or its refusal, into a string that can be compared. The tests
 * first go through the fixed layouts, then the limits at which text or a list of criteria no
 * longer fits and the builder returns an empty Request. No connection is opened; the builders are
 * called directly and share no state between tests.
 */
#include "qvlink/core/report/ReportRequests.h"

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
    // Starting from zeros means the gaps between pieces are checked too: a stray byte in an
    // unnamed position fails the comparison.
    std::string b(7531, '\0');
    // Each piece replaces as many bytes as it has, so the block stays 7531 long as long as the
    // piece ends inside it. A later piece overwrites an earlier one where they overlap.
    for (const auto& [offset, bytes] : pieces)
        b.replace(offset, bytes.size(), bytes);
    return b;
}

std::string bytesOf(const IPC_RQ_PACKET& p)
{
    // Absent bytes become an empty string, which the size checks then reject.
    return std::string(p.Bytes().value_or(""));
}
std::string bytesOf(const reportrq::Request& p)
{
    // A refusal must not be dereferenced. The marker text is 9 bytes long, so it can't pass for a
    // packet and shows up readably in the failure message.
    return p ? bytesOf(*p) : "(refused)";
}

// Numbers go low byte first: page 70000 is 0x00011170 and is sent as 70 11 01 00, handle -2 as fe
// ff. The next-page case passes 99 on purpose and expects zeros after fa, since only the request
// for a page by number carries one. In the open packet, offset 14 stays zero between the flag at
// 13 and the last number at 15.
TEST(ReportRequests, FixedPacketsMatchTheTable)
{
    const struct {
        const char* name;
        std::string actual;
        std::string expected;
    } cases[] = {
        {"151 open", bytesOf(reportrq::open("PAYROLL", 12, false, 0xA1B2C3D4)),
         block({{0, fromHex("97")},
                {1, field("PAYROLL", 8)},
                {9, fromHex("0c 00 00 00")},
                {13, "N"},
                {15, fromHex("d4 c3 b2 a1")}})},
        {"151 open flag Y", bytesOf(reportrq::open("ABCDEFG", 1, true, 7)),
         block({{0, fromHex("97")},
                {1, field("ABCDEFG", 8)},
                {9, le32(1)},
                {13, "Y"},
                {15, le32(7)}})},
        {"11 close", bytesOf(reportrq::withHandle(reportop::kClose, 0x1234)),
         block({{0, fromHex("0b 34 12")}})},
        {"2 index descriptors", bytesOf(reportrq::withHandle(reportop::kIndexDescriptors, -2)),
         block({{0, fromHex("02 fe ff")}})},
        {"3 open index", bytesOf(reportrq::openIndex(5, 3)),
         block({{0, fromHex("03 05 00 03 00")}})},
        {"4 page", bytesOf(reportrq::page(reportop::kGetPage, 5, 70000)),
         block({{0, fromHex("04 05 00 00 fa 70 11 01 00")}})},
        {"5 next page", bytesOf(reportrq::page(reportop::kNextPage, 5, 99)),
         block({{0, fromHex("05 05 00 00 fa")}})},
        {"6 prev page", bytesOf(reportrq::page(reportop::kPrevPage, 5)),
         block({{0, fromHex("06 05 00 00 fa")}})},
        {"7 last page", bytesOf(reportrq::page(reportop::kLastPage, 5)),
         block({{0, fromHex("07 05 00 00 fa")}})},
        {"40 ping", bytesOf(reportrq::ping(0xBEEF)), block({{0, fromHex("28 ef be")}})},
        {"103 notes", bytesOf(reportrq::bare(reportop::kGetAnnotation)), block({{0, "g"}})},
        {"105 delete note", bytesOf(reportrq::bare(reportop::kDeleteAnnotation)),
         block({{0, fromHex("69")}})},
        {"113 noted pages", bytesOf(reportrq::annotatedPages(17)),
         block({{0, fromHex("71")}, {1, le32(17)}, {5, le32(1000)}})},
        {"154 template list", bytesOf(reportrq::expTempList("JSMITH", 100, "T1")),
         block({{0, fromHex("9a")},
                {1, field("JSMITH", 9)},
                {10, le32(1)},
                {14, le32(100)},
                {18, field("T1", 31)}})},
        {"155 template", bytesOf(reportrq::expTempByName(reportop::kExpTempDef, "MONTHLY")),
         block({{0, fromHex("9b")}, {1, "MONTHLY"}})},
        {"156 delete template",
         bytesOf(reportrq::expTempByName(reportop::kExpTempDelete, "MONTHLY")),
         block({{0, fromHex("9c")}, {1, "MONTHLY"}})},
        {"168 rights, LAN", bytesOf(reportrq::commandSecurity(true)), block({{0, fromHex("a8")}})},
        {"182 rights, remote", bytesOf(reportrq::commandSecurity(false)),
         block({{0, fromHex("b6")}})},
        {"181 is PDF", bytesOf(reportrq::bare(reportop::kReportIsPdf)),
         block({{0, fromHex("b5")}})},
        {"111 file info",
         bytesOf(reportrq::fileRequest(reportop::kFileInfo, "PdfFileSizePlease", 160)),
         block({{0, "o"}, {1, "PdfFileSizePlease"}, {255, fromHex("a0 00 00 00")}})},
        {"106 overlay download",
         bytesOf(reportrq::fileRequest(reportop::kDownloadOverlay, "FORM1", 106)),
         block({{0, "j"}, {1, "FORM1"}, {255, le32(106)}})},
        {"165 e-mail download",
         bytesOf(reportrq::fileRequest(reportop::kDownloadEmailFile, "x.pdf", 165)),
         block({{0, fromHex("a5")}, {1, "x.pdf"}, {255, le32(165)}})},
        {"166 e-mail file", bytesOf(reportrq::emailFile(true, 1, 0, 1, "12-15")),
         block({{0, fromHex("a6")},
                {1, "PDF"},
                {255, "12-15"},
                {305, le32(1)},
                {309, le32(0)},
                {313, le32(1)}})},
        {"166 e-mail file as text", bytesOf(reportrq::emailFile(false, 0, 1, 0, "")),
         block({{0, fromHex("a6")}, {1, "text"}, {309, le32(1)}})},
        {"180 PDF range e-mail file", bytesOf(reportrq::pdfRangeEmailFile("3", 1)),
         block({{0, fromHex("b4")}, {255, "3"}, {317, le32(1)}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A wrong size ends the whole test here, whereas a mismatch in the bytes below lets the
        // remaining cases run.
        ASSERT_EQ(c.actual.size(), 7531u);
        EXPECT_BYTES_EQ(c.expected, c.actual);
    }
}

// A text needs room for its terminator, so the longest accepted is one less than the width of its
// field.
TEST(ReportRequests, LongTextIsRefusedNotCut)
{
    // A profile name of 8 characters would have to lose one: the open would be for
    // another report.
    EXPECT_FALSE(reportrq::open("ABCDEFGH", 1, false, 1));
    // The field is 31 bytes wide: 31 characters leave no terminator, 30 just fit.
    EXPECT_FALSE(reportrq::expTempByName(reportop::kExpTempDef, std::string(31, 'T')));
    EXPECT_TRUE(reportrq::expTempByName(reportop::kExpTempDef, std::string(30, 'T')));
    EXPECT_FALSE(reportrq::expTempList("NINECHARS", 1, ""));
    // The name runs from offset 1 up to the number at 255, which is 254 bytes, so 253 characters
    // would be the longest.
    EXPECT_FALSE(reportrq::fileRequest(reportop::kFileInfo, std::string(254, 'f'), 106));
    // The range text has the 50 bytes from 255 to 304, before the number at 305.
    EXPECT_FALSE(reportrq::emailFile(true, 0, 0, 0, std::string(50, '1')));
    EXPECT_FALSE(reportrq::pdfRangeEmailFile(std::string(50, '1'), 0));
}

TEST(ReportRequests, TextSearchAndNoteTextRefuseWhatDoesNotFit)
{
    const auto search = reportrq::textSearch(9, "TOTAL", 1, 0, 2, 40, 7, 5);
    // The numeric arguments mostly differ from one another, so that two swapped fields would show.
    EXPECT_BYTES_EQ(block({{0, fromHex("09 09 00 00 fa")},
                           {5, "TOTAL"},
                           {86, le16(1)},
                           {88, le16(0)},
                           {90, le32(2)},
                           {94, le32(40)},
                           {98, le16(7)},
                           {100, le16(5)}}),
                    bytesOf(search));
    // The text field covers offsets 5 to 85. With 80 characters the zero at 85 is still there,
    // directly before the number at 86.
    const auto longest = bytesOf(reportrq::textSearch(9, std::string(80, 'x'), 1, 0, 1, 1, 0, 80));
    EXPECT_EQ(longest.substr(5, 81), std::string(80, 'x') + '\0');
    EXPECT_FALSE(reportrq::textSearch(9, std::string(81, 'x'), 1, 0, 1, 1, 0, 81));

    // The note text goes without a terminator; its length leads.
    EXPECT_BYTES_EQ(block({{0, "h"}, {1, le32(3)}, {5, std::string("a\0b", 3)}}),
                    bytesOf(reportrq::saveAnnotation(std::string("a\0b", 3))));
    // One opcode byte and four length bytes leave 7531 - 5 = 7526 for the note, all of it usable
    // because no terminator is sent.
    const auto full = bytesOf(reportrq::saveAnnotation(std::string(7526, 'n')));
    ASSERT_EQ(full.size(), 7531u);
    EXPECT_EQ(full.substr(5), std::string(7526, 'n'));
    EXPECT_FALSE(reportrq::saveAnnotation(std::string(7527, 'n')));
}

// The 54-byte criterion record: field number, operator, value (51), connector.
std::string criterion(std::uint8_t fieldNo, std::uint8_t op, std::string_view value,
                      std::uint8_t connector)
{
    // The leading std::string makes each + append a byte; two chars added directly would give an
    // integer sum. The sizes are 1 + 1 + 51 + 1 = 54.
    return std::string(1, char(fieldNo)) + char(op) + field(value, 51) + char(connector);
}

reportrq::Criteria manyCriteria(std::size_t n)
{
    return reportrq::Criteria(n, CSearchFieldCriteria(1, 1, "V", 1));
}

TEST(ReportRequests, IndexPagePacketsWithAndWithoutCriteria)
{
    // With a null criteria pointer the packet ends after the mode and a zero byte, so index number
    // 4 is not sent either.
    const auto none = reportrq::indexPage(0x0102, 777, indexmode::PageFirst, 4, nullptr);
    // The position is sent for mode 55 only.
    EXPECT_BYTES_EQ(block({{0, fromHex("1a 02 01 00 fa 00 00 00 00 38 00")}}), bytesOf(none));

    const reportrq::Criteria crit{CSearchFieldCriteria(0, 7, "SMITH", 1),
                                  CSearchFieldCriteria(1, 5, "2020", 3)};
    // Position 350 is 0x15e, sent as 5e 01 00 00. With criteria, the byte after the mode is 1,
    // then handle, index number and mode (37) follow, the latter two bytes being the count, and
    // the records start at 18.
    const auto with = reportrq::indexPage(0x0102, 350, indexmode::PageAt, 4, &crit);
    EXPECT_BYTES_EQ(block({{0, fromHex("1a 02 01 00 fa 5e 01 00 00 37 01 02 01 04 00 37 02 00")},
                           {18, criterion(0, 7, "SMITH", 1) + criterion(1, 5, "2020", 3)}}),
                    bytesOf(with));

    // An empty list is not the same as a null pointer: the handle, index number and mode are still
    // written, with a count of zero.
    const reportrq::Criteria empty;
    EXPECT_BYTES_EQ(block({{0, fromHex("1a 02 01 00 fa 00 00 00 00 3b 01 02 01 04 00 3b")}}),
                    bytesOf(reportrq::indexPage(0x0102, 9, indexmode::PageLast, 4, &empty)));

    // 139 records end at 18 + 139 * 54 = 7524, inside the packet; 140 would end at 7578.
    const auto max = manyCriteria(139);
    EXPECT_TRUE(reportrq::indexPage(1, 0, indexmode::PageAt, 1, &max));
    const auto over = manyCriteria(140);
    EXPECT_FALSE(reportrq::indexPage(1, 0, indexmode::PageAt, 1, &over));
}

TEST(ReportRequests, IndexListPacketsCarryCriteriaAndTheWantedCount)
{
    const reportrq::Criteria crit{CSearchFieldCriteria(2, 1, "A", 3)};
    EXPECT_BYTES_EQ(block({{0, fromHex("0a 07 00 02 00 35 01 00")}, {8, criterion(2, 1, "A", 3)}}),
                    bytesOf(reportrq::indexList(7, 2, indexmode::ListFirst, crit)));

    EXPECT_BYTES_EQ(block({{0, fromHex("1e 07 00 02 00 34 00 00")}, {1088, le16(1000)}}),
                    bytesOf(reportrq::indexListEx(7, 2, indexmode::ListNext, nullptr, 1000)));

    // Twenty records fill offsets 8 to 1087 exactly, 8 + 20 * 54 = 1088, where the wanted count
    // begins. A twenty-first would run over that count, so it is refused although the packet
    // itself has room.
    const auto twenty = manyCriteria(20);
    const auto full = bytesOf(reportrq::indexListEx(7, 2, indexmode::ListAt, &twenty, 1000));
    ASSERT_EQ(full.size(), 7531u);
    EXPECT_EQ(full.substr(6, 2), le16(20));
    // The last record starts at 8 + 19 * 54 = 1034 and must arrive whole, with the count after it
    // untouched.
    EXPECT_EQ(full.substr(8 + 19 * 54, 54), criterion(1, 1, "V", 1));
    EXPECT_EQ(full.substr(1088, 2), le16(1000));
    const auto twentyOne = manyCriteria(21);
    EXPECT_FALSE(reportrq::indexListEx(7, 2, indexmode::ListAt, &twentyOne, 1000));
    // Without a wanted count only the packet size limits the list: 8 + 140 * 54 = 7568 is past
    // 7531.
    EXPECT_FALSE(reportrq::indexList(7, 2, indexmode::ListAt, manyCriteria(140)));
}

} // namespace
