/*
 * Turns characters, keysyms and virtual-key codes into keycodes and modifier masks, and sends key
 * events through XTest. The constructor does the reading of the layout: the modifier map comes
 * first, because the search for strokes must know which bit NumLock sits on, and then the levels
 * of each key in the active group fill two tables. The lookups use only what was read then, so a
 * later change of layout or group is not seen. The connection is held by reference and must
 * outlive the object.
 */
#include "platform/x11/Keyboard.h"

#include "platform/x11/Keysyms.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <bit>
#include <memory>

namespace x11 {

namespace {

struct XkbFree {
    void operator()(XkbDescPtr xkb) const { XkbFreeKeyboard(xkb, 0, True); }
};

struct ModifierMapFree {
    void operator()(XModifierKeymap* map) const { XFreeModifiermap(map); }
};

// The mask that selects `level` of a key type with the fewest modifiers, or nothing when
// every way to it needs a locking modifier.
std::optional<unsigned> maskForLevel(XkbKeyTypePtr type, int level, unsigned lockingMask)
{
    // Level 0 is what a key gives when no entry of its type matches, so it needs no modifier.
    if (level == 0) return 0u;
    std::optional<unsigned> best;
    for (int i = 0; i < type->map_count; ++i) {
        const XkbKTMapEntryRec& entry = type->map[i];
        if (!entry.active || entry.level != level) continue;
        const unsigned mask = entry.mods.mask;
        // If Shift (0x1) and Lock (0x2) both lead to level 1, the Lock entry is dropped here and
        // Shift is the answer.
        if (mask & lockingMask) continue;
        if (!best || std::popcount(mask) < std::popcount(*best)) best = mask;
    }
    return best;
}

// Fewer modifiers win, then the lower keycode: keycode 38 alone beats keycode 24 with Shift.
bool easier(const KeyStroke& a, const KeyStroke& b)
{
    const int ma = std::popcount(a.modifiers), mb = std::popcount(b.modifiers);
    return ma != mb ? ma < mb : a.keycode < b.keycode;
}

} // namespace

Keyboard::Keyboard(const Connection& connection) : connection_(connection)
{
    Display* display = connection.get();

    std::unique_ptr<XModifierKeymap, ModifierMapFree> modmap(XGetModifierMapping(display));
    unsigned lockingMask = LockMask;
    if (modmap) {
        for (int bit = 0; bit < 8; ++bit) {
            for (int k = 0; k < modmap->max_keypermod; ++k) {
                // The map is eight rows of max_keypermod keycodes, padded with 0: with 4 per row,
                // bit 2 (Control) has entries 8 to 11.
                const KeyCode code = modmap->modifiermap[bit * modmap->max_keypermod + k];
                if (code == 0) continue;
                modifierRows_[bit].push_back(code);
                if (XkbKeycodeToKeysym(display, code, 0, 0) == XK_Num_Lock)
                    lockingMask |= 1u << bit;
            }
            if (!modifierRows_[bit].empty()) modifierKeys_[bit] = modifierRows_[bit].front();
        }
    }

    std::unique_ptr<XkbDescRec, XkbFree> xkb(
        XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd));
    // Both tables stay empty then, so the character and keysym lookups find nothing; the modifier
    // keys are already known.
    if (!xkb) return;
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    for (int keycode = xkb->min_key_code; keycode <= xkb->max_key_code; ++keycode) {
        const int groups = XkbKeyNumGroups(xkb.get(), keycode);
        if (groups == 0) continue;
        // A key with fewer groups than the active one wraps, as the server reads it.
        const int group = state.group % groups;
        XkbKeyTypePtr type = XkbKeyKeyType(xkb.get(), keycode, group);
        for (int level = 0; level < type->num_levels; ++level) {
            const KeySym keysym = XkbKeySymEntry(xkb.get(), keycode, level, group);
            if (keysym == NoSymbol) continue;
            // Recorded before the modifier check below, so keys_ also holds symbols that only a
            // locking modifier reaches. The level compares first: (0, 51) replaces (1, 12).
            const auto key = std::make_pair(level, static_cast<unsigned>(keycode));
            if (auto [it, added] = keys_.emplace(keysym, key); !added && key < it->second)
                it->second = key;
            const std::optional<unsigned> mask = maskForLevel(type, level, lockingMask);
            if (!mask) continue;
            const KeyStroke stroke{static_cast<unsigned>(keycode), *mask};
            auto [it, added] = strokes_.emplace(keysym, stroke);
            if (!added && easier(stroke, it->second)) it->second = stroke;
        }
    }
}

std::optional<KeyStroke> Keyboard::strokeForChar(char32_t c) const
{
    // The order of the candidates counts before ease of typing: the first one with a stroke wins.
    for (unsigned long keysym : keysymsForChar(c))
        if (auto it = strokes_.find(keysym); it != strokes_.end()) return it->second;
    return std::nullopt;
}

std::optional<unsigned> Keyboard::keycodeForKeysym(unsigned long keysym) const
{
    if (auto it = keys_.find(keysym); it != keys_.end()) return it->second.second;
    return std::nullopt;
}

std::optional<unsigned> Keyboard::keycodeForVirtualKey(int virtualKey) const
{
    const unsigned long keysym = keysymForVirtualKey(virtualKey);
    if (keysym == 0) return std::nullopt;
    return keycodeForKeysym(keysym);
}

// Searches the whole rows, so a second key of the same modifier counts too. A key in row 3 gives 1
// << 3 = 8, which is Mod1Mask; 0 means no key, or one that sets no modifier.
unsigned Keyboard::maskOfModifierKey(unsigned long keysym) const
{
    const std::optional<unsigned> key = keycodeForKeysym(keysym);
    if (!key) return 0;
    for (int bit = 0; bit < 8; ++bit)
        for (unsigned code : modifierRows_[bit])
            if (code == *key) return 1u << bit;
    return 0;
}

unsigned Keyboard::maskOfVirtualKey(int virtualKey) const
{
    const unsigned long keysym = keysymForVirtualKey(virtualKey);
    return keysym == 0 ? 0 : maskOfModifierKey(keysym);
}

// Mask 5 gives a Shift key and a Control key. A bit without a key is left out, so the result can
// be shorter than the mask suggests.
std::vector<unsigned> Keyboard::keysForModifiers(unsigned mask) const
{
    std::vector<unsigned> keys;
    for (int bit = 0; bit < 8; ++bit)
        if ((mask & (1u << bit)) && modifierKeys_[bit] != 0) keys.push_back(modifierKeys_[bit]);
    return keys;
}

void Keyboard::press(unsigned keycode) const
{
    // The event waits in Xlib's output buffer until a flush, a sync or a call that needs a reply.
    // The last argument is a delay, and CurrentTime is 0, so there is none.
    XTestFakeKeyEvent(connection_.get(), keycode, True, CurrentTime);
}

void Keyboard::release(unsigned keycode) const
{
    XTestFakeKeyEvent(connection_.get(), keycode, False, CurrentTime);
}

std::vector<unsigned> Keyboard::keysDown() const
{
    // One bit per keycode, 256 in all: keycode 38 is bit 6 of byte 4.
    char keys[32] = {};
    XQueryKeymap(connection_.get(), keys);
    std::vector<unsigned> down;
    for (unsigned code = 0; code < 256; ++code)
        if (keys[code / 8] & (1 << (code % 8))) down.push_back(code);
    return down;
}

} // namespace x11
