// The report data the stand-in makes up: ledger pages and the version indexes built from
// them.
#include "testserver/PageGenerator.h"
#include "testserver/PdfGenerator.h"
#include "testserver/ReportContent.h"
#include "testserver/VersionIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace testserver;

namespace {

TEST(PageGenerator, PagesAreFixedPitchWithCrLfLinesAndRepeatable)
{
    const PageGenerator pages("LEDGER", 4, "SALES LEDGER", {66, 132});
    const std::string page = pages.page(7);
    EXPECT_EQ(page, PageGenerator("LEDGER", 4, "SALES LEDGER", {66, 132}).page(7));
    EXPECT_NE(page, pages.page(8));
    EXPECT_NE(page, PageGenerator("LEDGER", 5, "SALES LEDGER", {66, 132}).page(7));

    ASSERT_EQ(page.size(), 66u * 134u);
    for (std::size_t at = 0; at < page.size(); at += 134) {
        EXPECT_EQ(page.substr(at + 132, 2), "\r\n");
        EXPECT_EQ(page.substr(at, 132).find_first_of("\r\n"), std::string::npos);
    }
    const auto lines = PageGenerator::lines(page);
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_NE(lines[0].find("PAGE       7"), std::string::npos);
    EXPECT_EQ(lines[65].substr(0, 10), "PAGE TOTAL");
    EXPECT_EQ(pages.ledgerLinesPerPage(), 59);

    // A narrow layout cuts the lines; a short one keeps its line count.
    const std::string narrow = PageGenerator("X", 1, "T", {10, 40}).page(1);
    EXPECT_EQ(narrow.size(), 10u * 42u);
}

TEST(PageGenerator, AccountNumbersAreUniqueWithinAVersion)
{
    const PageGenerator pages("LEDGER", 1, "SALES LEDGER", {57, 132});
    std::set<std::string> accounts;
    for (std::uint32_t p = 1; p <= 50; ++p)
        for (int row = 0; row < pages.ledgerLinesPerPage(); ++row)
            accounts.insert(pages.ledgerLine(p, row).account);
    EXPECT_EQ(accounts.size(), 2500u);
}

IndexDefinition definition(std::vector<IndexFieldDef> fields)
{
    IndexDefinition d;
    d.number = 1;
    d.name = "TEST";
    d.fields = std::move(fields);
    return d;
}

IndexFieldDef fieldAt(int line, int column, int length, int type = 2)
{
    IndexFieldDef f;
    f.name = "F";
    f.line = line;
    f.column = column;
    f.length = length;
    f.type = type;
    return f;
}

Criterion criterion(std::uint8_t field, std::uint8_t op, std::string value, std::uint8_t connector)
{
    return Criterion{field, op, std::move(value), connector};
}

// A value placed on a page stands in its ledger column on its line, the page's total counts
// it, a placed account brings its own customer, and the other lines and pages are as
// generated.
TEST(PageGenerator, PlacedValuesStandOnTheirLinesAndTheRunDateIsTheVersions)
{
    PageGenerator pages("LEDGER", 4, "SALES LEDGER", {66, 132}, "20230531");
    const std::string plain = pages.page(2);
    pages.place({{2, 14, "ACCOUNT", "1000002231"},
                 {2, 14, "AMOUNT", "4,002.75"},
                 {2, 3, "ACCOUNT", "1111111111"}, // a heading line: not placed
                 {2, 14, "TERMS", "X"},           // no ledger field
                 {3, 20, "ACCOUNT", "1000002231"}});
    const auto lines = PageGenerator::lines(pages.page(2));
    const auto before = PageGenerator::lines(plain);
    EXPECT_EQ(PageGenerator::cut(lines[13], 2, 10), "1000002231");
    EXPECT_EQ(PageGenerator::cut(lines[13], 70, 14), "       4002.75");
    EXPECT_EQ(PageGenerator::cut(lines[13], 14, 24),
              PageGenerator::cut(PageGenerator::lines(pages.page(3))[19], 14, 24));
    EXPECT_EQ(PageGenerator::cut(lines[13], 60, 8), PageGenerator::cut(before[13], 60, 8));
    EXPECT_EQ(lines[2], before[2]);
    EXPECT_EQ(lines[14], before[14]);
    EXPECT_NE(lines[65], before[65]) << "the page total counts the placed amount";
    EXPECT_EQ(pages.page(4),
              PageGenerator("LEDGER", 4, "SALES LEDGER", {66, 132}, "20230531").page(4));
    EXPECT_NE(lines[1].find("RUN DATE 2023-05-31"), std::string::npos);
}

// A page is made on its first ask, kept from its second and served kept after that, up to
// a budget past which it is made each time: every ask gives the bytes a generator that made
// the page afresh gives, a kept page's text stays put while others are asked for, and
// placing values afterwards shows them on a page kept before.
TEST(PageGenerator, APageAskedAgainIsTheSameBytesKeptOrMadeAfresh)
{
    // Pages of about 2 MB: the budget keeps a few of them, the rest are made each time.
    const PageLayout large{1000, 2000};
    const std::uint32_t count =
        4 + static_cast<std::uint32_t>(PageGenerator::kKeptBytes / (1000u * 2002u));
    const auto afresh = [&](std::uint32_t n) {
        return PageGenerator("LEDGER", 4, "SALES LEDGER", large, "20230531").page(n);
    };
    PageGenerator pages("LEDGER", 4, "SALES LEDGER", large, "20230531");
    std::vector<std::string> expected;
    for (std::uint32_t n = 1; n <= count; ++n)
        expected.push_back(afresh(n));

    for (int ask = 1; ask <= 3; ++ask)
        for (std::uint32_t n = 1; n <= count; ++n)
            ASSERT_EQ(pages.pageText(n), expected[n - 1]) << "page " << n << ", ask " << ask;
    const std::string_view first = pages.pageText(1);
    for (std::uint32_t n = count; n >= 2; --n)
        ASSERT_EQ(pages.page(n), expected[n - 1]) << "page " << n;
    EXPECT_EQ(first, expected[0]) << "a kept page's text stays where it is";

    pages.place({{1, 14, "ACCOUNT", "1000002231"}});
    EXPECT_EQ(PageGenerator::cut(PageGenerator::lines(pages.page(1))[13], 2, 10), "1000002231");
}

TEST(ImportedText, PagesFollowTheCarriageControl)
{
    using Pages = std::vector<std::string>;
    const struct {
        const char* text;
        const char* control;
        int lines;
        Pages pages;
    } cases[] = {
        {"A\r\nB\fC\n\fD", "1", 66, {"A\r\nB\r\n", "C\r\n", "D\r\n"}},
        {"\f\nA\n", "1", 66, {"A\r\n"}},
        {"1TITLE\n0LINE\n-X\n+Y\n1NEXT\n",
         "3",
         66,
         {"TITLE\r\n\r\nLINE\r\n\r\n\r\nX\r\nY\r\n", "NEXT\r\n"}},
        {"1NO FEED\f\n", "2", 66, {"1NO FEED\r\n"}},
        {"A\nB\nC", "1", 2, {"A\r\nB\r\n", "C\r\n"}},
        {"", "1", 66, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(importedTextPages(c.text, c.control, c.lines), c.pages);
    }
}

TEST(VersionIndex, EntriesAreSortedWithOffsetsAndWhereTheFieldsStand)
{
    const PageGenerator pages("LEDGER", 1, "SALES LEDGER", {57, 132});
    const VersionIndex byCustomer(pages, 4, definition({fieldAt(0, 14, 24), fieldAt(0, 60, 8)}));
    const auto& entries = byCustomer.entries();
    ASSERT_EQ(entries.size(), 200u);
    EXPECT_TRUE(
        std::is_sorted(entries.begin(), entries.end(),
                       [](const IndexEntry& a, const IndexEntry& b) { return a.value < b.value; }));
    EXPECT_EQ(entries[0].offset, 350u);
    EXPECT_EQ(entries[3].offset, 350u + 3 * 64);
    EXPECT_EQ(byCustomer.atOffset(350 + 3 * 64), 3u);
    EXPECT_EQ(byCustomer.atOffset(0), 0u);
    // Each entry's fields are the text on its line.
    const auto& e = entries[17];
    const auto lines = PageGenerator::lines(pages.page(e.page));
    EXPECT_EQ(PageGenerator::cut(lines[e.rows[0] - 1], 14, 24).substr(0, e.pieces[0].size()),
              e.pieces[0]);
    EXPECT_EQ(e.rows[0], e.rows[1]);

    // Fields on fixed lines give one entry a page.
    const VersionIndex byPage(pages, 4, definition({fieldAt(1, 118, 12)}));
    ASSERT_EQ(byPage.entries().size(), 4u);
    EXPECT_EQ(byPage.entries()[0].value, "PAGE       1");
    EXPECT_EQ(byPage.entries()[0].rows[0], 1);
}

TEST(VersionIndex, CriteriaReadLeftToRight)
{
    IndexEntry e;
    e.pieces = {"SMITH", "20240315"};
    const struct {
        const char* name;
        std::vector<Criterion> criteria;
        bool matches;
    } cases[] = {
        {"none", {}, true},
        {"equal", {criterion(0, 1, "SMITH", 3)}, true},
        {"trailing blanks in the value", {criterion(0, 1, "SMITH   ", 3)}, true},
        {"begins with", {criterion(0, 7, "SM", 3)}, true},
        {"not equal", {criterion(0, 2, "SMITH", 3)}, false},
        {"greater", {criterion(1, 3, "20240301", 3)}, true},
        {"less or equal", {criterion(1, 6, "20240315", 3)}, true},
        {"and", {criterion(0, 7, "SM", 1), criterion(1, 4, "20240101", 3)}, false},
        {"or", {criterion(0, 7, "JO", 2), criterion(1, 5, "20240101", 3)}, true},
        {"end stops the list", {criterion(0, 1, "SMITH", 3), criterion(0, 1, "OTHER", 1)}, true},
        {"no such field", {criterion(4, 1, "", 3)}, false},
        {"unknown operator", {criterion(0, 9, "SMITH", 3)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VersionIndex::matches(e, c.criteria), c.matches);
    }
}

TEST(PdfGenerator, MakesAPdfWithOnePageEachAndAValidCrossReference)
{
    const std::string pdf = makePdf({"A (1)\r\nB\\2\r\n", "C\r\n"}, "T");
    EXPECT_EQ(pdf.substr(0, 8), "%PDF-1.4");
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    EXPECT_NE(pdf.find("(A \\(1\\)) '"), std::string::npos);
    EXPECT_NE(pdf.find("(B\\\\2) '"), std::string::npos);
    // startxref names the offset of the cross-reference table.
    const std::size_t at = pdf.rfind("startxref\n");
    ASSERT_NE(at, std::string::npos);
    const std::size_t xref = std::stoul(pdf.substr(at + 10));
    EXPECT_EQ(pdf.substr(xref, 4), "xref");
    // Every object offset in the table points at its object.
    std::size_t entry = pdf.find("0000000000 65535 f \n", xref) + 20;
    for (int object = 1; pdf.compare(entry + 11, 5, "00000") == 0; ++object, entry += 20) {
        const std::size_t offset = std::stoul(pdf.substr(entry, 10));
        EXPECT_EQ(pdf.substr(offset, std::to_string(object).size() + 6),
                  std::to_string(object) + " 0 obj");
    }
}

} // namespace
