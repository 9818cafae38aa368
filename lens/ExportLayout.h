#pragma once
// The export line layout without its QvLink objects: which fields make a record and in
// which order, each field's value on a line, quoting, number normalising, the heading line
// and the records of one page. The frames that stand for a template on the page
// (ExportFrames.h) read these settings and fields from the template once and use this.
#include "lens/FieldChecks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lens {

// Levels of a field: none, page (a fixed line of every page), detail (every detail line).
inline constexpr int kLevelNone = 0;
inline constexpr int kLevelPage = 1;
inline constexpr int kLevelDetail = 2;

// Column types of export fields, which are also the tests of export test fields.
namespace column_type {
inline constexpr int Currency = 2;
inline constexpr int Numeric = 17;
inline constexpr int Zero = 21;
} // namespace column_type

// One export test as held since it was read: place, level, test type and value, and
// whether the test counts when it holds (test-for-true) or when it fails.
struct ExportTest {
    std::u16string name;
    FieldPlace place; // line and column 1-based, length = the held width
    int level = kLevelNone;
    std::int32_t type = 0;
    std::u16string value;
    bool forTrue = true;

    // The test on a value.
    [[nodiscard]] bool Check(std::u16string_view candidate) const;
    // The test on this test's value for the line at `lineStart`.
    [[nodiscard]] bool Passes(std::u16string_view page, std::size_t lineStart) const;
};

struct ExportFieldSpec {
    std::u16string name; // the column name
    std::int64_t number = 0;
    int level = kLevelNone;
    bool repeat = false;
    FieldPlace place;
    // The test named "(none)": the field's column type and a literal.
    std::optional<ExportTest> typeTest;
    std::vector<ExportTest> tests;
};

struct ExportSettings {
    std::int32_t headerRows = 0;
    std::int32_t footerRows = 0;
    bool headings = false;
    bool collapse = false;
    std::u16string separator;
    std::u16string quote;
    std::int32_t quoteMode = 0;
};

// A number as a decimal text is read: leading blanks and a sign, digits up to the first
// other character, 0 without digits; kept in 32 bits.
[[nodiscard]] std::int32_t ReadDecimal(std::u16string_view text);

// The number of lines of a page's text, by the one line rule of PageText.h.
[[nodiscard]] std::int64_t CountPageLines(std::u16string_view page);

// Which field fills each of the n record columns (n = the number of fields), in order;
// -1 for a place no field number names.
[[nodiscard]] std::vector<int> OutputOrder(const std::vector<ExportFieldSpec>& fields);

[[nodiscard]] std::u16string FieldValue(const ExportSettings& settings,
                                        const ExportFieldSpec& field, std::u16string_view page,
                                        std::size_t lineStart);
[[nodiscard]] std::u16string NormaliseNumber(std::u16string_view value);

// The heading line with its CR LF, or empty.
[[nodiscard]] std::u16string BuildHeadingLine(const ExportSettings& settings,
                                              const std::vector<ExportFieldSpec>& fields);
// Every record the page gives, each with its CR LF.
[[nodiscard]] std::u16string BuildPageRecords(const ExportSettings& settings,
                                              const std::vector<ExportFieldSpec>& fields,
                                              std::u16string_view page, std::int64_t lineCount);

} // namespace lens
