#pragma once
// What the fields a user or another client fills can hold: the width of each text field of
// the wire records (its bytes, the terminator included) and the range of each number the
// records hold in fewer bits than the automation objects carry. One table, read by the
// records' layouts, by the requests' checks and, through the automation headers, by every
// box of the desktop program that edits such a field, so that what a box lets through is
// what the wire can carry whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace qvlink {

struct FieldWidth {
    // How a refusal names the field.
    std::string_view caption;
    // A text field's bytes with its terminator; 0 for a number.
    std::size_t width = 0;
    // A number's range (a text's when it holds a number, as a logon policy's do).
    std::int64_t low = 0;
    std::int64_t high = 0;
    // A character that parts the entries of a text built from several values, which a
    // value of its own therefore cannot hold; NUL for none.
    char separator = '\0';

    [[nodiscard]] constexpr bool isText() const { return width != 0; }
    // The characters a text field holds.
    [[nodiscard]] constexpr std::size_t characters() const { return width == 0 ? 0 : width - 1; }
    [[nodiscard]] constexpr bool fitsText(std::string_view text) const
    {
        return text.size() <= characters() && text.find('\0') == std::string_view::npos &&
               (separator == '\0' || text.find(separator) == std::string_view::npos);
    }
    [[nodiscard]] constexpr bool fitsNumber(std::int64_t value) const
    {
        return value >= low && value <= high;
    }
    // The digits (and sign) the widest number of the range takes as text.
    [[nodiscard]] constexpr int digits() const { return std::max(digitsOf(low), digitsOf(high)); }

private:
    static constexpr int digitsOf(std::int64_t v)
    {
        int n = v < 0 ? 2 : 1;
        for (std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v)
                                     : static_cast<std::uint64_t>(v);
             u >= 10; u /= 10)
            ++n;
        return n;
    }
};

[[nodiscard]] constexpr FieldWidth textWidth(std::string_view caption, std::size_t width,
                                             char separator = '\0')
{
    return FieldWidth{caption, width, 0, 0, separator};
}
template <class T> [[nodiscard]] constexpr FieldWidth numberWidth(std::string_view caption)
{
    return FieldWidth{caption, 0, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                      '\0'};
}
[[nodiscard]] constexpr FieldWidth rangeWidth(std::string_view caption, std::int64_t low,
                                              std::int64_t high)
{
    return FieldWidth{caption, 0, low, high, '\0'};
}

// A number narrowed to the type a record holds it in, or nothing when it does not fit: a
// value is never wrapped into another one.
template <class To, class From> [[nodiscard]] constexpr std::optional<To> narrowed(From value)
{
    if (!std::in_range<To>(value)) return std::nullopt;
    return static_cast<To>(value);
}

namespace widths {

// Names that address an object.
inline constexpr FieldWidth ProfileName = textWidth("Report profile name", 8);
inline constexpr FieldWidth UserId = textWidth("User ID", 9);
inline constexpr FieldWidth GroupName = textWidth("Group name", 9);
inline constexpr FieldWidth MasterIndexName = textWidth("Master Index name", 9);
inline constexpr FieldWidth TemplateName = textWidth("Export Template Name", 31);
inline constexpr FieldWidth ImportProfileName = textWidth("Import profile name", 9);
inline constexpr FieldWidth ImportFileName = textWidth("File name", 255);
inline constexpr FieldWidth ReportIdName = textWidth("Report ID Name", 21);
inline constexpr FieldWidth IndexName = textWidth("Index Name", 31);
inline constexpr FieldWidth IndexFieldName = textWidth("Index Field Name", 31);
inline constexpr FieldWidth TestFieldName = textWidth("Test Field Name", 31);
inline constexpr FieldWidth SecurityFieldName = textWidth("Field Name", 31);
inline constexpr FieldWidth Department = textWidth("Department", 21);
inline constexpr FieldWidth AuthorityLevel = textWidth("Authority level", 2);
inline constexpr FieldWidth OverlayName = textWidth("Form Overlay", 258);
// The overlay picture's path as a report profile holds it.
inline constexpr FieldWidth ProfileFormOverlay = textWidth("Form Overlay", 261);

// Texts a definition stores.
inline constexpr FieldWidth ProfileDescription = textWidth("Description", 31);
inline constexpr FieldWidth GroupDescription = textWidth("Description", 31);
inline constexpr FieldWidth SecurityFieldDescription = textWidth("Description", 31);
inline constexpr FieldWidth SecurityFieldValue = textWidth("Value", 31);
inline constexpr FieldWidth TestLiteral = textWidth("Literal", 51);
inline constexpr FieldWidth MasterPrompt = textWidth("Display Prompt", 31);
inline constexpr FieldWidth UserName = textWidth("User Name", 51);
inline constexpr FieldWidth PhoneNumber = textWidth("Phone Number", 16);
inline constexpr FieldWidth UserComment = textWidth("Comment", 56);
inline constexpr FieldWidth Password = textWidth("Password", 9);
inline constexpr FieldWidth TargetDataDir = textWidth("Export Directory", 255);
inline constexpr FieldWidth TargetDataFile = textWidth("Export File Extension", 14);
inline constexpr FieldWidth ExportFieldName = textWidth("Column Name", 33);
inline constexpr FieldWidth ExportTestLiteral = textWidth("Literal", 26);
inline constexpr FieldWidth ExportTestName = textWidth("Test Field Name", 21);
inline constexpr FieldWidth SeparatorChar = textWidth("Separator Character", 2);
inline constexpr FieldWidth QuoteChar = textWidth("Quote Character", 2);
// The identification criteria of a report profile, one text: each criterion's field
// number, operator and value, the criteria parted by "^".
inline constexpr FieldWidth IdentificationCriteria =
    textWidth("The report identification criteria", 255, '^');
// One value of a search or identification criterion.
inline constexpr FieldWidth CriteriaValue = textWidth("Value", 51, '^');

// Numbers held in 16 bits.
// Where an index field stands on a page and how long it is.
inline constexpr FieldWidth IndexFieldPlace = numberWidth<std::uint16_t>("Index field place");
inline constexpr FieldWidth ReportIdRow = numberWidth<std::int16_t>("Row");
inline constexpr FieldWidth ReportIdColumn = numberWidth<std::int16_t>("Column");
inline constexpr FieldWidth ReportIdLength = numberWidth<std::int16_t>("Length");
// Numbers held in 32 bits.
// A report profile's archive counts: versions kept, cached, purged after.
inline constexpr FieldWidth ArchiveCount = numberWidth<std::int32_t>("Archive count");
// Where a report profile finds a page's date and time, and how long they are.
inline constexpr FieldWidth DateTimePlace = numberWidth<std::int32_t>("Date and time place");
// Where an index test field stands on a page and how long it is.
inline constexpr FieldWidth IndexTestFieldPlace =
    numberWidth<std::int32_t>("Index test field place");
// Where an export field or test field stands and how wide it is: the line and column are
// kept 0-based, shown 1-based.
inline constexpr FieldWidth ExportLine = numberWidth<std::int32_t>("Row");
inline constexpr FieldWidth ExportColumn = numberWidth<std::int32_t>("Column");
inline constexpr FieldWidth ExportWidth = numberWidth<std::int32_t>("Length");
inline constexpr FieldWidth OverlayX = numberWidth<std::int32_t>("Left Offset");
inline constexpr FieldWidth OverlayY = numberWidth<std::int32_t>("Top Offset");
inline constexpr FieldWidth OverlayWidth = numberWidth<std::int32_t>("Width");
inline constexpr FieldWidth OverlayHeight = numberWidth<std::int32_t>("Height");
inline constexpr FieldWidth VersionsToKeep = numberWidth<std::int32_t>("Number of Report Versions");
inline constexpr FieldWidth RecordLength = numberWidth<std::int32_t>("Record length");
inline constexpr FieldWidth VersionLimit = numberWidth<std::int32_t>("Version limit");
inline constexpr FieldWidth PolicyMinLength = numberWidth<std::int32_t>("Minimum password length");
inline constexpr FieldWidth PolicyExpiration =
    numberWidth<std::int32_t>("Password expiration in days");
inline constexpr FieldWidth PolicyLogonAttempts = numberWidth<std::int32_t>("Logon attempts");
inline constexpr FieldWidth PolicyIdleLogoff =
    numberWidth<std::int32_t>("Idle logoff time in minutes");

} // namespace widths

} // namespace qvlink
