#pragma once
// Which keysyms stand for a character: the keyboard layout names a key's symbols by keysym,
// text names them by code point.
#include <vector>

namespace x11 {

// Candidates in order of preference (a legacy keysym before the Unicode one); empty for a
// control character that no key types.
std::vector<unsigned long> keysymsForChar(char32_t c);

// The keysym of a virtual-key code (the desktop's key numbers: 13 Enter, 37 Left,
// 65 to 90 the letter keys, 112 to 135 F1 to F24 ...); 0 for a code no key has here.
unsigned long keysymForVirtualKey(int virtualKey);

} // namespace x11
