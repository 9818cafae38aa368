#pragma once
// A count the user types into a box (a page number, a column): decimal digits with blanks
// around them and nothing else, within 32 bits. A text that cannot be read whole is refused
// with its reason, never read up to its first odd character nor rounded: "2.5", "1-" and
// "1 2" name no page, and a number past 32 bits is not taken as some other number.
#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

enum class TypedNumberFault {
    Empty,      // nothing but blanks
    Negative,   // a minus sign before a number
    Fraction,   // a number with a decimal point
    NotANumber, // anything else that is not digits alone
    TooLarge,   // digits beyond 32 bits
};

struct TypedNumber {
    std::int32_t value = 0; // the number read; 0 with a fault
    std::optional<TypedNumberFault> fault;
};

[[nodiscard]] TypedNumber readTypedNumber(const QString& text);

// Why `text` is not a count, as a clause the caller ends: "\"2.5\" is not a whole number".
[[nodiscard]] QString typedNumberFaultText(const QString& text, TypedNumberFault fault);

} // namespace desk
