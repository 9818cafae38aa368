#pragma once
// Parses script text into a Program. A syntax error raises ScriptException with the
// line it was found on.
#include "platform/script/Ast.h"

#include <cstddef>
#include <string_view>

namespace script {

// Blocks and expressions nested deeper than this are refused, so that hostile input
// cannot exhaust the stack of the parser or of the engine.
constexpr int kMaxNesting = 50;
// Operators applied one to the result of another within one statement (a + b + c is two),
// at most this many: each is one level of the expression's tree, which is walked and freed
// recursively like a parenthesis.
constexpr int kMaxChainedOperators = 256;

// A string literal longer than `stringLength` characters is refused as any string past the
// script's limit is at run time.
Program parse(std::u16string_view source, std::size_t stringLength);

} // namespace script
