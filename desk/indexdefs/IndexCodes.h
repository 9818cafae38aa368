#pragma once
// The codes every index definition dialog shares and the texts shown for them: field
// types, test types, century codes, levels, the sort and true-test flags, and the rule
// that makes a definition detail-level.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace desk::indexcodes {

// Field types 1..9: the field editor's list (position = code - 1) and the definition
// editor's short names; "" for a code outside 1..9.
[[nodiscard]] QStringList fieldTypeEditorTexts();
[[nodiscard]] QString fieldTypeListText(std::int32_t code);
// Types 3, 5 and 7 carry a two-digit year and so a century code.
[[nodiscard]] bool hasTwoDigitYear(std::int32_t fieldType);

// Test types 1..13, likewise.
[[nodiscard]] QStringList testTypeEditorTexts();
[[nodiscard]] QString testTypeListText(std::int32_t code);
constexpr std::int32_t kLiteralTest = 4;

// Century codes.
constexpr std::int32_t kNoCentury = 0;
constexpr std::int32_t k20thCentury = 1;
constexpr std::int32_t k21stCentury = 2;
constexpr std::int32_t kCrossCentury = 3;
// The year window the definition editor lists for a field: only for the two-digit-year
// types and the codes 1..3, else "".
[[nodiscard]] QString centuryListText(std::int32_t fieldType, std::int32_t century);

// Levels.
inline const QString kPage = QStringLiteral("P");
inline const QString kDetail = QStringLiteral("D");
[[nodiscard]] inline bool isDetail(const QString& level)
{
    return level == kDetail;
}
// The field lists' text: "Detail" only for exactly "D".
[[nodiscard]] inline QString levelText(const QString& level)
{
    return isDetail(level) ? QStringLiteral("Detail") : QStringLiteral("Page");
}
// The definitions dialog's text: "Page" only for exactly "P".
[[nodiscard]] inline QString definitionLevelText(const QString& type)
{
    return type == kPage ? QStringLiteral("Page") : QStringLiteral("Detail");
}

[[nodiscard]] inline QString sortText(bool ascending)
{
    return ascending ? QStringLiteral("Ascending") : QStringLiteral("Descending");
}
[[nodiscard]] inline QString trueTestText(bool trueTest)
{
    return trueTest ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The profile objects' limits.
constexpr int kMaxDefinitions = 10;
constexpr int kMaxFields = 6;
constexpr int kMaxTestFields = 6;

} // namespace desk::indexcodes
