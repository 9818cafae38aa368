#pragma once
// The codes every export dialog shares: the column types of export fields (one letter "b"
// to "w") and the test types of test fields (the same position 0 to 21) with their texts,
// the levels "0" page and "1" detail, and the reading of the row, column and length boxes,
// which show 0-based rows and columns 1-based.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace desk::ExportCodes {

inline constexpr int kTypeCount = 22;
inline constexpr int kLiteralPosition = 16;

// The texts of the type drop-down lists, positions 0 to 21.
[[nodiscard]] const QStringList& TypeListTexts();
// The short text a test field list shows for a test type; "" outside 0 to 21.
[[nodiscard]] QString TestListText(std::int32_t position);
// The text the template's field list shows for a column type letter; nothing outside "b"
// to "w".
[[nodiscard]] std::optional<QString> FieldListText(const QString& columnType);

// The position of a column type letter; nothing for a text that is not one of "b" to "w".
[[nodiscard]] std::optional<int> ColumnTypePosition(const QString& columnType);
[[nodiscard]] QString ColumnTypeLetter(int position);
// A stored test type as a list position; positions outside the list show the first, as a
// new test field does.
[[nodiscard]] int TestTypePosition(std::int32_t testType);

inline const QString kPageLevel = QStringLiteral("0");
inline const QString kDetailLevel = QStringLiteral("1");

// A box's number, read whole with the one reader of typed numbers (blanks around it allowed);
// 0 for what is no whole number, which the edit dialogs refuse first saying why; digits
// past 32 bits are read as they are.
[[nodiscard]] double BoxNumber(const QString& text);
// To the nearest 32-bit integer, halves to the even one.
[[nodiscard]] std::int32_t RoundHalfEven(double value);
// A required row, column or length: refused when empty, 0, or a number that rounds
// below 1 (the box would store a negative row or column, or no length).
[[nodiscard]] bool IsMissing(const QString& text);
// The 0-based row or column stored for a 1-based box; never below 0 (a detail-level
// field's row is not checked, and a row of 0 there stores line 0).
[[nodiscard]] std::int32_t StoredPosition(const QString& text);
// A length as stored.
[[nodiscard]] std::int32_t StoredLength(const QString& text);

// A name box's text as its key rules allow it, for pasted text: capitals, digits,
// underscore and space only.
[[nodiscard]] QString NameBoxText(const QString& text);

// A name none of `taken` bears, for a field or test field about to be deleted by name: the
// delete then takes it and never an older namesake. Lower case cannot be typed into a name
// box, so no user's name looks like it.
[[nodiscard]] QString UnusedName(const QStringList& taken, const QString& stem);

} // namespace desk::ExportCodes
