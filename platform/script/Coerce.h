#pragma once
// The language's conversions between Variant subtypes and its operators. An object met
// where a value is wanted is read through its value property.
#include "platform/script/Value.h"

#include <optional>

namespace script {

// The value itself, or an object's value property (arrays raise 13, Nothing 91).
Value scalar(const Value& value);

double toDouble(const Value& value);
// Rounded half to even; 6 when out of range.
std::int32_t toLong(const Value& value);
std::int16_t toInteger(const Value& value);
bool toBool(const Value& value);
Text toText(const Value& value);
// Null raises 94 in all of the above; Empty reads as 0, False or "".

// Whether a string reads as a number, and its value.
std::optional<double> parseNumber(const Text& text);
Text formatNumber(double value);

enum class BinaryOp { Add, Sub, Mul, Div, IntDiv, Mod, Pow, Concat, And, Or, Xor, Eqv, Imp };
enum class CompareOp { Eq, Ne, Lt, Gt, Le, Ge };

Value binary(BinaryOp op, const Value& a, const Value& b);
Value negate(const Value& a);
Value logicalNot(const Value& a);
// `aLiteral` / `bLiteral`: that side is a literal in the script, which the language
// converts to the other side's type before comparing a number with a string.
Value compare(CompareOp op, const Value& a, const Value& b, bool aLiteral, bool bLiteral);
// Equality as Select Case and InStr-free callers need it: Null never matches.
bool equalValues(const Value& a, const Value& b, bool bLiteral);

// Case-insensitive comparison of identifiers and texts (vbTextCompare).
Text foldCase(std::u16string_view text);
// The text in upper or lower case, letter by letter (by code point); the length and every
// position stay as they were.
Text mapCase(std::u16string_view text, bool upper);

} // namespace script
