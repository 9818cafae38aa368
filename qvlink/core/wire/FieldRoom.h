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

struct FieldRoom {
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

[[nodiscard]] constexpr FieldRoom textRoom(std::string_view caption, std::size_t width,
                                           char separator = '\0')
{
    return FieldRoom{caption, width, 0, 0, separator};
}
template <class T> [[nodiscard]] constexpr FieldRoom numberRoom(std::string_view caption)
{
    return FieldRoom{caption, 0, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                     '\0'};
}
[[nodiscard]] constexpr FieldRoom rangeRoom(std::string_view caption, std::int64_t low,
                                            std::int64_t high)
{
    return FieldRoom{caption, 0, low, high, '\0'};
}

// A number narrowed to the type a record holds it in, or nothing when it does not fit: a
// value is never wrapped into another one.
template <class To, class From> [[nodiscard]] constexpr std::optional<To> narrowed(From value)
{
    if (!std::in_range<To>(value)) return std::nullopt;
    return static_cast<To>(value);
}

namespace rooms {

// Names that address an object.
inline constexpr FieldRoom ProfileName = textRoom("Report profile name", 8);
inline constexpr FieldRoom UserId = textRoom("User ID", 9);
inline constexpr FieldRoom GroupName = textRoom("Group name", 9);
inline constexpr FieldRoom MasterIndexName = textRoom("Master Index name", 9);
inline constexpr FieldRoom TemplateName = textRoom("Export Template Name", 31);
inline constexpr FieldRoom ImportProfileName = textRoom("Import profile name", 9);
inline constexpr FieldRoom ImportFileName = textRoom("File name", 255);
inline constexpr FieldRoom ReportIdName = textRoom("Report ID Name", 21);
inline constexpr FieldRoom IndexName = textRoom("Index Name", 31);
inline constexpr FieldRoom IndexFieldName = textRoom("Index Field Name", 31);
inline constexpr FieldRoom TestFieldName = textRoom("Test Field Name", 31);
inline constexpr FieldRoom SecurityFieldName = textRoom("Field Name", 31);
inline constexpr FieldRoom Department = textRoom("Department", 21);
inline constexpr FieldRoom AuthorityLevel = textRoom("Authority level", 2);
inline constexpr FieldRoom OverlayName = textRoom("Form Overlay", 258);
// The overlay picture's path as a report profile holds it.
inline constexpr FieldRoom ProfileFormOverlay = textRoom("Form Overlay", 261);

// Texts a definition stores.
inline constexpr FieldRoom ProfileDescription = textRoom("Description", 31);
inline constexpr FieldRoom GroupDescription = textRoom("Description", 31);
inline constexpr FieldRoom SecurityFieldDescription = textRoom("Description", 31);
inline constexpr FieldRoom SecurityFieldValue = textRoom("Value", 31);
inline constexpr FieldRoom TestLiteral = textRoom("Literal", 51);
inline constexpr FieldRoom MasterPrompt = textRoom("Display Prompt", 31);
inline constexpr FieldRoom UserName = textRoom("User Name", 51);
inline constexpr FieldRoom PhoneNumber = textRoom("Phone Number", 16);
inline constexpr FieldRoom UserComment = textRoom("Comment", 56);
inline constexpr FieldRoom Password = textRoom("Password", 9);
inline constexpr FieldRoom TargetDataDir = textRoom("Export Directory", 255);
inline constexpr FieldRoom TargetDataFile = textRoom("Export File Extension", 14);
inline constexpr FieldRoom ExportFieldName = textRoom("Column Name", 33);
inline constexpr FieldRoom ExportTestLiteral = textRoom("Literal", 26);
inline constexpr FieldRoom ExportTestName = textRoom("Test Field Name", 21);
inline constexpr FieldRoom SeparatorChar = textRoom("Separator Character", 2);
inline constexpr FieldRoom QuoteChar = textRoom("Quote Character", 2);
// The identification criteria of a report profile, one text: each criterion's field
// number, operator and value, the criteria parted by "^".
inline constexpr FieldRoom IdentificationCriteria =
    textRoom("The report identification criteria", 255, '^');
// One value of a search or identification criterion.
inline constexpr FieldRoom CriteriaValue = textRoom("Value", 51, '^');

// Numbers held in 16 bits.
// Where an index field stands on a page and how long it is.
inline constexpr FieldRoom IndexFieldPlace = numberRoom<std::uint16_t>("Index field place");
inline constexpr FieldRoom ReportIdRow = numberRoom<std::int16_t>("Row");
inline constexpr FieldRoom ReportIdColumn = numberRoom<std::int16_t>("Column");
inline constexpr FieldRoom ReportIdLength = numberRoom<std::int16_t>("Length");
// Numbers held in 32 bits.
// A report profile's archive counts: versions kept, cached, purged after.
inline constexpr FieldRoom ArchiveCount = numberRoom<std::int32_t>("Archive count");
// Where a report profile finds a page's date and time, and how long they are.
inline constexpr FieldRoom DateTimePlace = numberRoom<std::int32_t>("Date and time place");
// Where an index test field stands on a page and how long it is.
inline constexpr FieldRoom IndexTestFieldPlace = numberRoom<std::int32_t>("Index test field place");
// Where an export field or test field stands and how wide it is: the line and column are
// kept 0-based, shown 1-based.
inline constexpr FieldRoom ExportLine = numberRoom<std::int32_t>("Row");
inline constexpr FieldRoom ExportColumn = numberRoom<std::int32_t>("Column");
inline constexpr FieldRoom ExportWidth = numberRoom<std::int32_t>("Length");
inline constexpr FieldRoom OverlayX = numberRoom<std::int32_t>("Left Offset");
inline constexpr FieldRoom OverlayY = numberRoom<std::int32_t>("Top Offset");
inline constexpr FieldRoom OverlayWidth = numberRoom<std::int32_t>("Width");
inline constexpr FieldRoom OverlayHeight = numberRoom<std::int32_t>("Height");
inline constexpr FieldRoom VersionsToKeep = numberRoom<std::int32_t>("Number of Report Versions");
inline constexpr FieldRoom RecordLength = numberRoom<std::int32_t>("Record length");
inline constexpr FieldRoom VersionLimit = numberRoom<std::int32_t>("Version limit");
inline constexpr FieldRoom PolicyMinLength = numberRoom<std::int32_t>("Minimum password length");
inline constexpr FieldRoom PolicyExpiration =
    numberRoom<std::int32_t>("Password expiration in days");
inline constexpr FieldRoom PolicyLogonAttempts = numberRoom<std::int32_t>("Logon attempts");
inline constexpr FieldRoom PolicyIdleLogoff =
    numberRoom<std::int32_t>("Idle logoff time in minutes");

} // namespace rooms

} // namespace qvlink
