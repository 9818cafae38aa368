#pragma once
// The room of the fields a user or another client fills: the width of each text field of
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

[[nodiscard]] constexpr FieldWidth textRoom(std::string_view caption, std::size_t width,
                                            char separator = '\0')
{
    return FieldWidth{caption, width, 0, 0, separator};
}
template <class T> [[nodiscard]] constexpr FieldWidth numberRoom(std::string_view caption)
{
    return FieldWidth{caption, 0, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                      '\0'};
}
[[nodiscard]] constexpr FieldWidth rangeRoom(std::string_view caption, std::int64_t low,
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
inline constexpr FieldWidth ProfileName = textRoom("Report profile name", 8);
inline constexpr FieldWidth UserId = textRoom("User ID", 9);
inline constexpr FieldWidth GroupName = textRoom("Group name", 9);
inline constexpr FieldWidth MasterIndexName = textRoom("Master Index name", 9);
inline constexpr FieldWidth TemplateName = textRoom("Export Template Name", 31);
inline constexpr FieldWidth ImportProfileName = textRoom("Import profile name", 9);
inline constexpr FieldWidth ImportFileName = textRoom("File name", 255);
inline constexpr FieldWidth ReportIdName = textRoom("Report ID Name", 21);
inline constexpr FieldWidth IndexName = textRoom("Index Name", 31);
inline constexpr FieldWidth IndexFieldName = textRoom("Index Field Name", 31);
inline constexpr FieldWidth TestFieldName = textRoom("Test Field Name", 31);
inline constexpr FieldWidth SecurityFieldName = textRoom("Field Name", 31);
inline constexpr FieldWidth Department = textRoom("Department", 21);
inline constexpr FieldWidth AuthorityLevel = textRoom("Authority level", 2);
inline constexpr FieldWidth OverlayName = textRoom("Form Overlay", 258);
// The overlay picture's path as a report profile holds it.
inline constexpr FieldWidth ProfileFormOverlay = textRoom("Form Overlay", 261);

// Texts a definition stores.
inline constexpr FieldWidth ProfileDescription = textRoom("Description", 31);
inline constexpr FieldWidth GroupDescription = textRoom("Description", 31);
inline constexpr FieldWidth SecurityFieldDescription = textRoom("Description", 31);
inline constexpr FieldWidth SecurityFieldValue = textRoom("Value", 31);
inline constexpr FieldWidth TestLiteral = textRoom("Literal", 51);
inline constexpr FieldWidth MasterPrompt = textRoom("Display Prompt", 31);
inline constexpr FieldWidth UserName = textRoom("User Name", 51);
inline constexpr FieldWidth PhoneNumber = textRoom("Phone Number", 16);
inline constexpr FieldWidth UserComment = textRoom("Comment", 56);
inline constexpr FieldWidth Password = textRoom("Password", 9);
inline constexpr FieldWidth TargetDataDir = textRoom("Export Directory", 255);
inline constexpr FieldWidth TargetDataFile = textRoom("Export File Extension", 14);
inline constexpr FieldWidth ExportFieldName = textRoom("Column Name", 33);
inline constexpr FieldWidth ExportTestLiteral = textRoom("Literal", 26);
inline constexpr FieldWidth ExportTestName = textRoom("Test Field Name", 21);
inline constexpr FieldWidth SeparatorChar = textRoom("Separator Character", 2);
inline constexpr FieldWidth QuoteChar = textRoom("Quote Character", 2);
// The identification criteria of a report profile, one text: each criterion's field
// number, operator and value, the criteria parted by "^".
inline constexpr FieldWidth IdentificationCriteria =
    textRoom("The report identification criteria", 255, '^');
// One value of a search or identification criterion.
inline constexpr FieldWidth CriteriaValue = textRoom("Value", 51, '^');

// Numbers held in 16 bits.
// Where an index field stands on a page and how long it is.
inline constexpr FieldWidth IndexFieldPlace = numberRoom<std::uint16_t>("Index field place");
inline constexpr FieldWidth ReportIdRow = numberRoom<std::int16_t>("Row");
inline constexpr FieldWidth ReportIdColumn = numberRoom<std::int16_t>("Column");
inline constexpr FieldWidth ReportIdLength = numberRoom<std::int16_t>("Length");
// Numbers held in 32 bits.
// A report profile's archive counts: versions kept, cached, purged after.
inline constexpr FieldWidth ArchiveCount = numberRoom<std::int32_t>("Archive count");
// Where a report profile finds a page's date and time, and how long they are.
inline constexpr FieldWidth DateTimePlace = numberRoom<std::int32_t>("Date and time place");
// Where an index test field stands on a page and how long it is.
inline constexpr FieldWidth IndexTestFieldPlace =
    numberRoom<std::int32_t>("Index test field place");
// Where an export field or test field stands and how wide it is: the line and column are
// kept 0-based, shown 1-based.
inline constexpr FieldWidth ExportLine = numberRoom<std::int32_t>("Row");
inline constexpr FieldWidth ExportColumn = numberRoom<std::int32_t>("Column");
inline constexpr FieldWidth ExportWidth = numberRoom<std::int32_t>("Length");
inline constexpr FieldWidth OverlayX = numberRoom<std::int32_t>("Left Offset");
inline constexpr FieldWidth OverlayY = numberRoom<std::int32_t>("Top Offset");
inline constexpr FieldWidth OverlayWidth = numberRoom<std::int32_t>("Width");
inline constexpr FieldWidth OverlayHeight = numberRoom<std::int32_t>("Height");
inline constexpr FieldWidth VersionsToKeep = numberRoom<std::int32_t>("Number of Report Versions");
inline constexpr FieldWidth RecordLength = numberRoom<std::int32_t>("Record length");
inline constexpr FieldWidth VersionLimit = numberRoom<std::int32_t>("Version limit");
inline constexpr FieldWidth PolicyMinLength = numberRoom<std::int32_t>("Minimum password length");
inline constexpr FieldWidth PolicyExpiration =
    numberRoom<std::int32_t>("Password expiration in days");
inline constexpr FieldWidth PolicyLogonAttempts = numberRoom<std::int32_t>("Logon attempts");
inline constexpr FieldWidth PolicyIdleLogoff =
    numberRoom<std::int32_t>("Idle logoff time in minutes");

} // namespace widths

} // namespace qvlink
