#pragma once
// The names a key string may use in braces: {ENTER}, {LEFT 3}, {F1}, {PLUS} ...
#include <array>
#include <string_view>

namespace typomat {

struct KeyName {
    std::string_view name;
    unsigned char code; // a virtual-key code, or the character when isCharacter
    bool isCharacter;
};

extern const std::array<KeyName, 71> KeyNames;

// The row named exactly `name`, compared without regard to case; null when none is.
const KeyName* FindKeyName(std::string_view name);

} // namespace typomat
