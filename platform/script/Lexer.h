#pragma once
// Splits script text into tokens: names, numbers, strings, operators, and the ends of
// statements (a line end or ":"). Comments (' and Rem) and "_" line continuations are
// dropped here. Bad input raises a syntax error with its line.
#include "platform/script/Value.h"

#include <string_view>
#include <vector>

namespace script {

enum class TokenKind { Name, Number, String, Symbol, Newline, Colon, End };

struct Token {
    TokenKind kind = TokenKind::End;
    Text text; // the script's spelling; for symbols the operator ("<=", "(")
    Text key;  // names case-folded
    Value value;
    std::int32_t line = 0;
    std::int32_t column = 0;
    bool spaceBefore = false;
};

// What the tokens hold grows `held`; a script whose tokens would pass the bound of its
// meter is refused ("Out of memory") as it is read, before they take the memory. A string
// literal longer than `stringLength` characters is refused ("Out of string space"), as a
// string that long is refused when a run makes it.
std::vector<Token> tokenize(std::u16string_view source, MeterCharge& held,
                            std::size_t stringLength);

// ASCII case folding, enough for names and keywords.
Text foldName(std::u16string_view name);

} // namespace script
