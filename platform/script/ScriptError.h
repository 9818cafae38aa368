#pragma once
// Errors a script meets, numbered as the Basic scripting language numbers them, so that a
// script testing Err.Number sees the values it was written against.
#include <cstdint>
#include <string>
#include <string_view>

namespace script {

namespace err {
constexpr std::int32_t InvalidCall = 5;
constexpr std::int32_t Overflow = 6;
constexpr std::int32_t OutOfMemory = 7;
constexpr std::int32_t SubscriptOutOfRange = 9;
constexpr std::int32_t ArrayFixed = 10;
constexpr std::int32_t DivisionByZero = 11;
constexpr std::int32_t TypeMismatch = 13;
constexpr std::int32_t OutOfStringSpace = 14;
constexpr std::int32_t OutOfStackSpace = 28;
constexpr std::int32_t NotDefined = 35;
constexpr std::int32_t Internal = 51;
constexpr std::int32_t PermissionDenied = 70;
constexpr std::int32_t ObjectNotSet = 91;
constexpr std::int32_t InvalidNull = 94;
constexpr std::int32_t ObjectRequired = 424;
constexpr std::int32_t CannotCreateObject = 429;
constexpr std::int32_t NoSuchMember = 438;
constexpr std::int32_t ArgumentNotOptional = 449;
constexpr std::int32_t WrongArguments = 450;
constexpr std::int32_t NotACollection = 451;
constexpr std::int32_t UnsupportedType = 458;
constexpr std::int32_t Undefined = 500;
constexpr std::int32_t IllegalAssignment = 501;
// Not one of the language's own: a run that used up its steps is stopped with this.
constexpr std::int32_t StepLimit = 1100;
// Syntax errors.
constexpr std::int32_t Syntax = 1002;
constexpr std::int32_t InvalidCharacter = 1032;
constexpr std::int32_t UnterminatedString = 1033;
constexpr std::int32_t NameRedefined = 1041;
} // namespace err

// The language's message for an error number; "Unknown runtime error" for others.
std::u16string errorMessage(std::int32_t number);

// What went wrong, where. `line` counts from 1, 0 when no script line was running;
// `column` (from 1) and `text` are known for syntax errors.
struct ScriptError {
    std::int32_t number = 0;
    std::u16string description;
    std::u16string source;
    std::int32_t line = 0;
    std::int32_t column = 0;
    // The text of the line, for syntax errors.
    std::u16string text;

    bool failed() const { return number != 0; }
};

// Thrown inside the engine. `fatal` errors (the limits that stop a runaway script) are
// not trapped by On Error Resume Next.
struct ScriptException {
    std::int32_t number = 0;
    std::u16string description;
    std::u16string source;
    bool fatal = false;
    std::int32_t line = 0;
    bool compile = false; // found while parsing, before anything ran
    std::int32_t column = 0;
};

// Raises `number` with the language's message, followed by ": 'detail'" when given.
[[noreturn]] void raise(std::int32_t number, std::u16string_view detail = {});
// Raises a limit error that ends the run.
[[noreturn]] void raiseFatal(std::int32_t number);

} // namespace script
