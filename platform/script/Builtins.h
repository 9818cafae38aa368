#pragma once
// The language's built-in functions and constants that scripts may use. Functions that
// would create objects or run text as code are present only to refuse.
#include "platform/script/ScriptUi.h"

#include <optional>
#include <span>

namespace script {

// What a built-in needs of the engine running it.
class BuiltinContext {
public:
    // Accounts for work proportional to `units` characters or elements.
    virtual void charge(std::size_t units) = 0;
    // Stops the run when a string or array would exceed the engine's limits.
    virtual void checkText(std::size_t length) = 0;
    virtual void checkArray(std::size_t elements) = 0;
    // Refuses an array nested deeper than the limit ("Out of stack space").
    virtual void checkNesting(std::uint32_t nesting) = 0;
    // Null when the host does not allow the script to show anything.
    virtual ScriptUi* ui() = 0;

protected:
    ~BuiltinContext() = default;
};

// Arguments arrive evaluated; an omitted one is Value::missing().
using BuiltinFunction = Value (*)(BuiltinContext& context, std::span<const Value> args);

struct Builtin {
    std::u16string_view key; // lower case
    int minArgs;
    int maxArgs;
    BuiltinFunction function;
};

const Builtin* findBuiltin(const Text& key);
std::optional<Value> builtinConstant(const Text& key);

} // namespace script
