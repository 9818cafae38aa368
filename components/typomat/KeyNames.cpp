/*
 * Turns a key name from a brace form into what has to be pressed. ParseBraceForm passes the text
 * before the first blank to FindKeyName, which scans one constant table. The row's isCharacter
 * then picks the path: PressCharacter, which asks the keyboard layout for a stroke, or
 * PressVirtualKey with the code as it stands.
 */
#include "components/typomat/KeyNames.h"

#include "platform/win/CodePage.h"

namespace typomat {

namespace {

constexpr KeyName vk(std::string_view name, unsigned char code)
{
    return {name, code, false};
}
// The cast keeps the code non-negative where char is signed; ParseBraceForm casts it back.
constexpr KeyName ch(std::string_view name, char c)
{
    return {name, static_cast<unsigned char>(c), true};
}

} // namespace

// The size must equal the number of rows: a missing row would leave an empty name, which "{}"
// could match. Aliases such as BS and BKSP simply repeat a code.
const std::array<KeyName, 71> KeyNames{{
    vk("ADD", 107),        vk("APPS", 93),        vk("BACKSPACE", 8),   vk("BKSP", 8),
    vk("BREAK", 3),        vk("BS", 8),           vk("CAPSLOCK", 20),   vk("CLEAR", 12),
    vk("DECIMAL", 110),    vk("DEL", 46),         vk("DELETE", 46),     vk("DIVIDE", 111),
    vk("DOWN", 40),        vk("END", 35),         vk("ENTER", 13),      vk("ESC", 27),
    vk("ESCAPE", 27),      vk("HELP", 47),        vk("HOME", 36),       vk("INS", 45),
    vk("LEFT", 37),        vk("LWIN", 91),        vk("MULTIPLY", 106),  vk("NUMLOCK", 144),
    vk("PGDN", 34),        vk("PGUP", 33),        vk("PRTSC", 42),      vk("RIGHT", 39),
    vk("RWIN", 92),        vk("SCROLL", 145),     vk("SEPARATOR", 108), vk("SNAPSHOT", 44),
    vk("SUBTRACT", 109),   vk("TAB", 9),          vk("UP", 38),         vk("WIN", 91),
    vk("F1", 112),         vk("F2", 113),         vk("F3", 114),        vk("F4", 115),
    vk("F5", 116),         vk("F6", 117),         vk("F7", 118),        vk("F8", 119),
    vk("F9", 120),         vk("F10", 121),        vk("F11", 122),       vk("F12", 123),
    vk("F13", 124),        vk("F14", 125),        vk("F15", 126),       vk("F16", 127),
    vk("NUMPAD0", 96),     vk("NUMPAD1", 97),     vk("NUMPAD2", 98),    vk("NUMPAD3", 99),
    vk("NUMPAD4", 100),    vk("NUMPAD5", 101),    vk("NUMPAD6", 102),   vk("NUMPAD7", 103),
    vk("NUMPAD8", 104),    vk("NUMPAD9", 105),    ch("AT", '@'),        ch("CARET", '^'),
    ch("LEFTBRACE", '{'),  ch("LEFTPAREN", '('),  ch("PERCENT", '%'),   ch("PLUS", '+'),
    ch("RIGHTBRACE", '}'), ch("RIGHTPAREN", ')'), ch("TILDE", '~'),
}};

const KeyName* FindKeyName(std::string_view name)
{
    // Whole names are compared, so "F1" never stops at "F10".
    for (const KeyName& row : KeyNames)
        if (win::ansiEqualNoCase(row.name, name)) return &row;
    return nullptr;
}

} // namespace typomat
