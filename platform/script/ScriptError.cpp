#include "platform/script/ScriptError.h"

#include <array>
#include <utility>

namespace script {

namespace {

// The size is written out, so it must grow with the rows: one row too many does not compile, and a
// size beyond the rows adds empty entries numbered 0, which errorMessage(0) would then match.
constexpr std::array<std::pair<std::int32_t, std::u16string_view>, 34> kMessages{{
    {err::InvalidCall, u"Invalid procedure call or argument"},
    {err::Overflow, u"Overflow"},
    {err::OutOfMemory, u"Out of memory"},
    {err::SubscriptOutOfRange, u"Subscript out of range"},
    {err::ArrayFixed, u"This array is fixed or temporarily locked"},
    {err::DivisionByZero, u"Division by zero"},
    {err::TypeMismatch, u"Type mismatch"},
    {err::OutOfStringSpace, u"Out of string space"},
    {err::OutOfStackSpace, u"Out of stack space"},
    {err::NotDefined, u"Sub or Function not defined"},
    {err::Internal, u"Internal error"},
    {err::PermissionDenied, u"Permission denied"},
    {err::ObjectNotSet, u"Object variable not set"},
    {err::InvalidNull, u"Invalid use of Null"},
    {err::ObjectRequired, u"Object required"},
    {err::CannotCreateObject, u"ActiveX component can't create object"},
    {err::NoSuchMember, u"Object doesn't support this property or method"},
    {err::ArgumentNotOptional, u"Argument not optional"},
    {err::WrongArguments, u"Wrong number of arguments or invalid property assignment"},
    {err::NotACollection, u"Object not a collection"},
    {err::UnsupportedType, u"Variable uses an Automation type not supported in VBScript"},
    {err::Undefined, u"Variable is undefined"},
    {err::IllegalAssignment, u"Illegal assignment"},
    {err::StepLimit, u"Script stopped: it ran too many steps"},
    {err::Syntax, u"Syntax error"},
    {err::InvalidCharacter, u"Invalid character"},
    {err::UnterminatedString, u"Unterminated string constant"},
    {err::NameRedefined, u"Name redefined"},
    {1005, u"Expected '('"},
    {1006, u"Expected ')'"},
    {1010, u"Expected identifier"},
    {1023, u"Expected expression"},
    {1024, u"Expected statement"},
    {1025, u"Expected end of statement"},
}};

} // namespace

std::u16string errorMessage(std::int32_t number)
{
    // A linear search from the top, so the rows need no order, but of two rows with one number
    // only the first is ever found.
    for (const auto& [n, text] : kMessages)
        if (n == number) return std::u16string(text);
    return u"Unknown runtime error";
}

void raise(std::int32_t number, std::u16string_view detail)
{
    std::u16string description = errorMessage(number);
    // For example, raise(500, u"x") gives "Variable is undefined: 'x'".
    if (!detail.empty()) description += u": '" + std::u16string(detail) + u"'";
    // The values follow the field order of ScriptException: number, description, source, fatal,
    // line. compile and column keep their defaults.
    throw ScriptException{number, std::move(description), {}, false, 0};
}

void raiseFatal(std::int32_t number)
{
    throw ScriptException{number, errorMessage(number), {}, true, 0};
}

} // namespace script
