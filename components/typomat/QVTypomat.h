#pragma once
// The QVTypomat automation object: types a key string into the "Password" window another
// program shows, and brings windows to the front by title.
//
// Key strings: plain characters are typed through the keyboard layout; "+", "^", "%" and
// "@" hold Shift, Ctrl, Alt and the Windows (Super) key for the next key, or for a "(...)"
// group; "~" is Enter; braces name keys ({ENTER}, {LEFT 3}, {PLUS}), key codes ({VKEY 321}),
// delays ({DELAY=20} before every key, {DELAY500} before the next), beeps ({BEEP 440 100})
// and windows to activate ({APPACTIVATE title}).
#include "components/typomat/TypomatLib.h"
#include "platform/com/Object.h"
#include "platform/x11/AnswerWatch.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Keyboard.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace typomat {

class QVTypomat : public com::Object<QVTypomat, IQVTypomat> {
public:
    // How the object waits and beeps, and how long the display may take to answer; tests
    // replace them.
    struct Environment {
        std::function<void(std::uint32_t milliseconds)> sleep;
        std::function<void(const x11::Connection&, int hertz, int milliseconds)> beep;
        std::chrono::milliseconds answerLimit{15000};
    };
    static Environment systemEnvironment();

    QVTypomat();
    explicit QVTypomat(Environment environment);

    // Besides the rules of the key string: a key string with a character that cannot be
    // typed (outside the code page, or one the keyboard layout cannot produce) types
    // nothing and fails, and so does a display lost while the keys are sent; a password
    // typed with a character left out or replaced would be a wrong one, and Enter would
    // hand it on. S_OK means the whole string was typed: a call that stopped before its end
    // (no display, no Password window within the tries, the focus not in it or gone from it
    // midway) fails with E_ABORT and says which, so that its caller can tell the user the
    // keys did not arrive. A display that stops answering is given up after the answer
    // limit, as one lost.
    HRESULT Typomat(BSTR KeyString, std::int32_t Wait) override;
    // S_OK whatever it found; a display that stops answering is given up after the answer
    // limit here too.
    HRESULT AppActivateByWindowTitle(BSTR WindowTitle) override;

private:
    // One call's typing: the display, its layout, the window keys may go to, and the keys
    // this call holds down.
    struct Target {
        const x11::Connection& connection;
        x11::Keyboard keyboard;
        x11::WindowId window;
        // Paused around the object's own waits; null while checking.
        x11::AnswerWatch* watch = nullptr;
        bool stopped = false;
        std::set<unsigned> down;
        // A walk over the key string that presses nothing, waits for nothing and only
        // notes whether each character the string would type can be typed.
        bool checking = false;
        bool untypeable = false;
    };

    // Whether every character `keys` would type can be typed on the display's layout; the
    // delays the string sets are left as they were.
    bool CanType(const x11::Connection& connection, std::string_view keys);

    // Types `keys` (ANSI); false when it stopped at an over-long brace.
    [[nodiscard]] bool ParseKeyString(Target& target, std::string_view keys);
    void ParseBraceForm(Target& target, std::string_view content);
    void PressWithModifiers(Target& target, x11::KeyStroke stroke, std::int32_t count);
    void PressKey(Target& target, unsigned keycode, std::int32_t count, bool withKeyUp,
                  bool withDelay);
    void ReleaseKey(Target& target, unsigned keycode);
    void ReleaseHeldModifiers(Target& target);
    void ReleaseEverything(Target& target);
    void SendKeyEvent(Target& target, unsigned keycode, bool up);
    void DelayBeforeKey(Target& target);
    // A held modifier ("+", "^", "%", "@") goes down.
    void HoldModifier(Target& target, int virtualKey, bool& held);
    void PressCharacter(Target& target, char ansi, std::int32_t count);
    void PressVirtualKey(Target& target, int virtualKey, unsigned modifiers, std::int32_t count);

    void ActivateWindow(const x11::Connection& connection, std::string_view title);
    static bool MatchWindowTitle(std::string_view windowTitle, std::string_view text);
    static void BringToFront(const x11::Connection& connection, x11::WindowId window);

    Environment environment_;

    bool m_bWait = false;
    bool m_bGroup = false;
    bool m_bShiftHeld = false;
    bool m_bCtrlHeld = false;
    bool m_bAltHeld = false;
    bool m_bWinHeld = false;
    std::int32_t m_nKeyDelay = 0;
    std::int32_t m_nNextDelay = 0;
};

} // namespace typomat
