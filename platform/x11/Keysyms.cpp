/*
 * Maps characters and virtual-key codes to keysyms by fixed rules, without asking the server or
 * keeping any state. Layouts may name one symbol by an old keysym or by a Unicode one, so a
 * character gets a list to try in order, while a key number gets a single keysym or 0. Keyboard
 * looks the results up in the tables it built from the layout, and only there is it decided
 * whether a key exists for them.
 */
#include "platform/x11/Keysyms.h"

#define XK_MISCELLANY
#define XK_LATIN1
#define XK_LATIN2
#define XK_LATIN9
#define XK_PUBLISHING
#define XK_TECHNICAL
#define XK_CURRENCY
#include <X11/keysymdef.h>

#include <array>
#include <utility>

namespace x11 {

namespace {

// Characters of the desktop's one-byte code page beyond Latin-1 whose keysyms predate
// the Unicode range; layouts use these.
constexpr std::array<std::pair<char32_t, unsigned long>, 22> kLegacy{{
    {U'\u20AC', XK_EuroSign},
    {U'\u0160', XK_Scaron},
    {U'\u0161', XK_scaron},
    {U'\u017D', XK_Zcaron},
    {U'\u017E', XK_zcaron},
    {U'\u0152', XK_OE},
    {U'\u0153', XK_oe},
    {U'\u0178', XK_Ydiaeresis},
    {U'\u201A', XK_singlelowquotemark},
    {U'\u201E', XK_doublelowquotemark},
    {U'\u2026', XK_ellipsis},
    {U'\u2020', XK_dagger},
    {U'\u2021', XK_doubledagger},
    {U'\u2030', XK_permille},
    {U'\u2018', XK_leftsinglequotemark},
    {U'\u2019', XK_rightsinglequotemark},
    {U'\u201C', XK_leftdoublequotemark},
    {U'\u201D', XK_rightdoublequotemark},
    {U'\u2022', XK_enfilledcircbullet},
    {U'\u2013', XK_endash},
    {U'\u2014', XK_emdash},
    {U'\u2122', XK_trademark},
}};

} // namespace

std::vector<unsigned long> keysymsForChar(char32_t c)
{
    // These control characters have keys of their own and must be picked out before the range
    // check below, which rejects the rest. Line feed and carriage return both mean the Enter key.
    switch (c) {
    case U'\b': return {XK_BackSpace};
    case U'\t': return {XK_Tab};
    case U'\n':
    case U'\r': return {XK_Return};
    case U'\x1b': return {XK_Escape};
    default: break;
    }
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c > 0x10FFFF) return {};
    // In Latin-1 the keysym equals the code point: U+00E9 is keysym 0xE9.
    if (c < 0x100) return {static_cast<unsigned long>(c)};
    std::vector<unsigned long> keysyms;
    for (const auto& [ch, keysym] : kLegacy)
        if (ch == c) keysyms.push_back(keysym);
    // A Unicode keysym is the code point with 0x01000000 set. The euro sign, U+20AC, thus yields
    // XK_EuroSign and then 0x010020AC; a character outside the table gets this form alone.
    keysyms.push_back(0x01000000UL | c);
    return keysyms;
}

unsigned long keysymForVirtualKey(int vk)
{
    // Letters give the lower-case keysym, which a letter key usually carries without Shift: 67
    // becomes XK_c.
    if (vk >= 'A' && vk <= 'Z') return XK_a + static_cast<unsigned long>(vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + static_cast<unsigned long>(vk - '0');
    // Keypad digits have keysyms apart from those of the main row: 101 gives XK_KP_5, while 53
    // gives XK_5.
    if (vk >= 96 && vk <= 105) return XK_KP_0 + static_cast<unsigned long>(vk - 96);
    // The function keysyms are consecutive, so 116 gives XK_F1 + 4, which is F5.
    if (vk >= 112 && vk <= 135) return XK_F1 + static_cast<unsigned long>(vk - 112);
    switch (vk) {
    case 3: return XK_Break;
    case 8: return XK_BackSpace;
    case 9: return XK_Tab;
    case 12: return XK_Clear;
    case 13: return XK_Return;
    // The codes that name no side, 16 to 18, take the left key, the same answer as 160, 162 and
    // 164.
    case 16: return XK_Shift_L;
    case 17: return XK_Control_L;
    case 18: return XK_Alt_L;
    case 19: return XK_Pause;
    case 20: return XK_Caps_Lock;
    case 27: return XK_Escape;
    case 32: return XK_space;
    case 33: return XK_Prior;
    case 34: return XK_Next;
    case 35: return XK_End;
    case 36: return XK_Home;
    case 37: return XK_Left;
    case 38: return XK_Up;
    case 39: return XK_Right;
    case 40: return XK_Down;
    case 41: return XK_Select;
    case 42: return XK_Print; // the old Print key; the system's PRTSC
    case 43: return XK_Execute;
    case 44: return XK_Print; // Print Screen
    case 45: return XK_Insert;
    case 46: return XK_Delete;
    case 47: return XK_Help;
    case 91: return XK_Super_L;
    case 92: return XK_Super_R;
    case 93: return XK_Menu;
    case 106: return XK_KP_Multiply;
    case 107: return XK_KP_Add;
    case 108: return XK_KP_Separator;
    case 109: return XK_KP_Subtract;
    case 110: return XK_KP_Decimal;
    case 111: return XK_KP_Divide;
    case 144: return XK_Num_Lock;
    case 145: return XK_Scroll_Lock;
    case 160: return XK_Shift_L;
    case 161: return XK_Shift_R;
    case 162: return XK_Control_L;
    case 163: return XK_Control_R;
    case 164: return XK_Alt_L;
    case 165: return XK_Alt_R;
    // The punctuation keys by their place on the US keyboard, as the numbers are defined.
    case 186: return XK_semicolon;
    case 187: return XK_equal;
    case 188: return XK_comma;
    case 189: return XK_minus;
    case 190: return XK_period;
    case 191: return XK_slash;
    case 192: return XK_grave;
    case 219: return XK_bracketleft;
    case 220: return XK_backslash;
    case 221: return XK_bracketright;
    case 222: return XK_apostrophe;
    default: return 0;
    }
}

} // namespace x11
