#pragma once
// Key synthesis through XTest, with the keyboard layout read once: which key and which
// modifiers (Shift, AltGr as the level-3 modifier) type a character in the current group,
// which key carries a keysym, and which key sets each modifier.
#include "platform/x11/Connection.h"

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace x11 {

// A key and the X modifier mask that selects the wanted symbol on it (ShiftMask, the
// level-3 modifier's mask, ...). Keys whose symbol needs Lock or NumLock are never chosen:
// those modifiers toggle.
struct KeyStroke {
    unsigned keycode = 0;
    unsigned modifiers = 0;

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

class Keyboard {
public:
    explicit Keyboard(const Connection& connection);

    // Nothing when the layout has no key for the character.
    [[nodiscard]] std::optional<KeyStroke> strokeForChar(char32_t c) const;
    // The key that carries the keysym on any level; nothing when none does.
    [[nodiscard]] std::optional<unsigned> keycodeForKeysym(unsigned long keysym) const;
    // The key of a virtual-key code (see keysymForVirtualKey).
    [[nodiscard]] std::optional<unsigned> keycodeForVirtualKey(int virtualKey) const;

    // The mask of the modifier that the key of `keysym` sets (Alt_L: usually Mod1Mask).
    [[nodiscard]] unsigned maskOfModifierKey(unsigned long keysym) const;
    // The same for a virtual-key code (16 Shift, 17 Ctrl, 18 Alt).
    [[nodiscard]] unsigned maskOfVirtualKey(int virtualKey) const;
    // One key per bit of `mask`, Shift first, then Control, then Mod1 to Mod5.
    [[nodiscard]] std::vector<unsigned> keysForModifiers(unsigned mask) const;

    void press(unsigned keycode) const;
    void release(unsigned keycode) const;
    // The keys the server holds down now (its keymap), for every client.
    [[nodiscard]] std::vector<unsigned> keysDown() const;

private:
    const Connection& connection_;
    std::map<unsigned long, KeyStroke> strokes_;             // the easiest way to type each keysym
    std::map<unsigned long, std::pair<int, unsigned>> keys_; // lowest level, its key
    std::array<unsigned, 8> modifierKeys_{};                 // a key per modifier bit, 0 for none
    std::array<std::vector<unsigned>, 8> modifierRows_;
};

} // namespace x11
