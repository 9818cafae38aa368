#pragma once
// Parses script text into a Program. A syntax error raises ScriptException with the
// line it was found on.
#include "platform/script/Ast.h"

#include <string_view>

namespace script {

// Blocks and expressions nested deeper than this are refused, so that hostile input
// cannot exhaust the stack of the parser or of the engine.
constexpr int kMaxNesting = 50;

Program parse(std::u16string_view source);

} // namespace script
