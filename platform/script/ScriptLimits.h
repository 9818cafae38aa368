#pragma once
// What one script may use before it is stopped. The script comes from a server, so a
// runaway or hostile one must end with an error instead of hanging the program or
// exhausting its memory.
#include <cstddef>
#include <cstdint>

namespace script {

struct ScriptLimits {
    // Statements, loop turns and calls per top-level Run (or AddCode). Work on long
    // strings and large arrays counts one step per kUnitsPerStep characters or elements.
    std::uint64_t steps = 10'000'000;
    // Script procedures active at once.
    int callDepth = 100;
    // Runs entered from events fired while a run is under way.
    int runDepth = 8;
    std::size_t stringLength = 8u * 1024 * 1024;
    std::size_t arrayElements = 1024u * 1024;
    // Bytes that the script's strings and arrays hold at once, its variables included. A
    // custom index form holds a few text boxes and a result list: a real script needs a
    // few megabytes at most; this leaves room for one string and one array at their
    // largest, and stops a script that keeps copies before the machine runs short.
    std::size_t memoryBytes = 64u * 1024 * 1024;
};

// Arrays held in arrays, at most this deep. Freeing, copying, comparing and converting a
// value walk its nesting, so the bound keeps every such walk well inside the stack; no
// custom index script nests arrays more than a level or two.
constexpr std::uint32_t kMaxArrayNesting = 64;

// Expressions evaluated one inside another, across every procedure a run has entered. Each
// level takes stack, and the procedures a run may enter each hold an expression of their
// own; no custom index script needs more than a few dozen.
constexpr int kMaxEvalDepth = 3000;

constexpr std::size_t kUnitsPerStep = 16;
// Raising and trapping an error costs far more than a statement; it counts as this many
// steps, so a loop of trapped errors ends as soon as a plain loop would.
constexpr std::uint64_t kStepsPerTrappedError = 100;

} // namespace script
