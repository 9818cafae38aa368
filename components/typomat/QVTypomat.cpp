#include "components/typomat/QVTypomat.h"

#include "components/typomat/KeyNames.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Guard.h"
#include "platform/win/CodePage.h"
#include "platform/x11/Bell.h"
#include "platform/x11/WindowControl.h"
#include "platform/x11/WindowList.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <thread>

namespace typomat {

namespace {

constexpr int kVkEnter = 13;
constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkAlt = 18;
constexpr int kVkLeftWin = 91;
constexpr int kVkNumLock = 144;

constexpr int kPasswordTries = 300;
constexpr std::uint32_t kPasswordPollMs = 100;
constexpr std::size_t kMaxBraceContent = 300;
constexpr std::size_t kTitleChars = 299;

// The failures a call reports; anything else it meets only means less is typed.
HRESULT CannotType()
{
    return com::reportError(CLSID_QVTypomat,
                            u"The key string holds a character that cannot be typed",
                            IQVTypomat::kIid, win::E_INVALIDARG);
}

HRESULT DisplayLost()
{
    return com::reportError(CLSID_QVTypomat, u"The connection to the display was lost",
                            IQVTypomat::kIid, win::E_FAIL);
}

// The display one call works on, opened and watched for the call's whole length: a display
// that took the connection and then stops answering is given up after the answer limit, as
// one lost, rather than holding the caller's thread in the X calls for ever. Every member
// that talks to the display opens it through this.
class WatchedDisplay {
public:
    explicit WatchedDisplay(std::chrono::milliseconds answerLimit)
        : connection_(x11::Connection::open())
    {
        if (connection_) watch_.emplace(*connection_, answerLimit);
    }

    // Null when no display could be reached.
    [[nodiscard]] const x11::Connection* connection() const
    {
        return connection_ ? &*connection_ : nullptr;
    }
    [[nodiscard]] x11::AnswerWatch* watch() { return watch_ ? &*watch_ : nullptr; }

private:
    std::optional<x11::Connection> connection_;
    std::optional<x11::AnswerWatch> watch_; // after the connection, which it watches
};

// A call that stopped before the end of its string: not typed, whatever was.
HRESULT NotTyped(const char16_t* why)
{
    return com::reportError(CLSID_QVTypomat, why, IQVTypomat::kIid, win::E_ABORT);
}

// A decimal integer after any leading blanks, with an optional sign, up to the first
// character that is not a digit; no digits give 0. Values beyond 32 bits are held at the
// limit.
std::int32_t ParseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t{1} << 32);
    value = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           win::ansiEqualNoCase(text.substr(0, prefix.size()), prefix);
}

std::string AnsiTitle(const x11::Connection& connection, x11::WindowId window)
{
    return win::utf8ToAnsi(x11::windowTitle(connection, window));
}

// The top-level window titled "Password", compared as the desktop's find-window function
// compares titles: the whole title, without regard to case.
x11::WindowId FindPasswordWindow(const x11::Connection& connection)
{
    for (x11::WindowId window : x11::topLevelWindows(connection))
        if (win::ansiEqualNoCase(AnsiTitle(connection, window), "Password")) return window;
    return 0;
}

} // namespace

QVTypomat::Environment QVTypomat::systemEnvironment()
{
    return {[](std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
            [](const x11::Connection& c, int hertz, int ms) { x11::beep(c, hertz, ms); }};
}

QVTypomat::QVTypomat() : QVTypomat(systemEnvironment()) {}

QVTypomat::QVTypomat(Environment environment) : environment_(std::move(environment)) {}

HRESULT QVTypomat::Typomat(BSTR KeyString, std::int32_t Wait)
{
    // Nothing leaves an automation member; a failure part way is told as one, never as keys
    // typed.
    return com::guardedMember(CLSID_QVTypomat, [&]() -> HRESULT {
        const std::optional<std::string> converted =
            win::utf16ToAnsiExact(com::bstrView(KeyString));
        if (!converted) return CannotType();
        const std::string& keys = *converted;
        if (keys.empty()) return win::S_OK;
        // Without an X server (a Wayland session without XWayland), or with one that does not
        // answer, no window can be found, and nothing is typed, as when the window never
        // appears.
        WatchedDisplay display(environment_.answerLimit);
        const x11::Connection* connection = display.connection();
        if (!connection) return NotTyped(u"No display could be reached; nothing was typed");
        if (!CanType(*connection, keys)) return connection->lost() ? DisplayLost() : CannotType();
        x11::WindowId password = 0;
        for (int tries = 0; tries < kPasswordTries && password == 0 && !connection->lost();
             ++tries) {
            x11::outsideTheWatch(display.watch(), [this] { environment_.sleep(kPasswordPollMs); });
            password = FindPasswordWindow(*connection);
        }
        if (connection->lost()) return DisplayLost();
        if (password == 0)
            return NotTyped(u"The Password window did not appear; nothing was typed");

        // The Password window is not activated: keys go only where the focus already is,
        // and only while it is inside that window, so that a password never lands in a
        // chat window or a shell that took the focus meanwhile.
        m_bWait = Wait != 0;
        Target target{*connection, x11::Keyboard(*connection), password, display.watch(), false,
                      {}};
        struct ReleaseOnExit {
            QVTypomat& self;
            Target& target;
            ~ReleaseOnExit() { self.ReleaseEverything(target); }
        } releaseOnExit{*this, target};
        const bool complete = ParseKeyString(target, keys);
        if (connection->lost()) return DisplayLost();
        if (target.stopped)
            return NotTyped(u"The focus was not in the Password window; the keys were not all "
                            u"typed");
        // A brace form too long ends the string where it stands: what follows it was not typed.
        if (!complete)
            return NotTyped(u"A brace form of 300 characters or more stopped the keys; the rest "
                            u"was not typed");
        return win::S_OK;
    });
}

bool QVTypomat::CanType(const x11::Connection& connection, std::string_view keys)
{
    Target check{connection, x11::Keyboard(connection), 0, nullptr, false, {}, true, false};
    const std::int32_t keyDelay = m_nKeyDelay;
    const std::int32_t nextDelay = m_nNextDelay;
    // A brace form too long is told when the keys are typed; here only what they hold counts.
    (void)ParseKeyString(check, keys);
    m_nKeyDelay = keyDelay;
    m_nNextDelay = nextDelay;
    return !check.untypeable;
}

HRESULT QVTypomat::AppActivateByWindowTitle(BSTR WindowTitle)
{
    try {
        const std::string title = win::utf16ToAnsi(com::bstrView(WindowTitle));
        WatchedDisplay display(environment_.answerLimit);
        if (const x11::Connection* connection = display.connection())
            ActivateWindow(*connection, title);
    } catch (...) {
    }
    return win::S_OK;
}

bool QVTypomat::ParseKeyString(Target& target, std::string_view keys)
{
    m_bGroup = m_bShiftHeld = m_bCtrlHeld = m_bAltHeld = m_bWinHeld = false;
    bool complete = true;
    for (std::size_t i = 0; i < keys.size() && complete && !target.stopped; ++i) {
        switch (keys[i]) {
        case '+': HoldModifier(target, kVkShift, m_bShiftHeld); break;
        case '^': HoldModifier(target, kVkControl, m_bCtrlHeld); break;
        case '%': HoldModifier(target, kVkAlt, m_bAltHeld); break;
        case '@': HoldModifier(target, kVkLeftWin, m_bWinHeld); break;
        case '(': m_bGroup = true; break;
        case ')':
            m_bGroup = false;
            ReleaseHeldModifiers(target);
            break;
        case '~':
            if (auto enter = target.keyboard.keycodeForVirtualKey(kVkEnter))
                PressKey(target, *enter, 1, true, false);
            ReleaseHeldModifiers(target);
            break;
        case '{': {
            const std::size_t close = keys.find('}', i + 1);
            const std::string_view content = keys.substr(
                i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
            if (content.size() >= kMaxBraceContent) {
                complete = false;
                break;
            }
            ParseBraceForm(target, content);
            i = close == std::string_view::npos ? keys.size() : close;
            break;
        }
        default:
            PressCharacter(target, keys[i], 1);
            ReleaseHeldModifiers(target);
            break;
        }
    }
    // The end of the string, an over-long brace, or the focus gone: nothing stays held.
    m_bGroup = false;
    ReleaseHeldModifiers(target);
    return complete;
}

void QVTypomat::ParseBraceForm(Target& target, std::string_view content)
{
    const auto from = [&](std::size_t position) {
        return position < content.size() ? content.substr(position) : std::string_view{};
    };
    if (StartsWithNoCase(content, "VKEY")) {
        const std::int32_t code = ParseNumber(from(4));
        if ((code & 0xFFFF) != 0xFFFF) {
            unsigned modifiers = 0;
            if (code & 0x100) modifiers |= target.keyboard.maskOfVirtualKey(kVkShift);
            if (code & 0x200) modifiers |= target.keyboard.maskOfVirtualKey(kVkControl);
            if (code & 0x400) modifiers |= target.keyboard.maskOfVirtualKey(kVkAlt);
            PressVirtualKey(target, code & 0xFF, modifiers, 1);
        }
        ReleaseHeldModifiers(target);
    } else if (StartsWithNoCase(content, "BEEP")) {
        const std::string_view rest = from(5);
        const std::size_t blank = rest.find(' ');
        if (blank != std::string_view::npos && !target.checking)
            environment_.beep(target.connection, ParseNumber(rest),
                              ParseNumber(rest.substr(blank + 1)));
    } else if (StartsWithNoCase(content, "APPACTIVATE")) {
        if (!target.checking) ActivateWindow(target.connection, from(12));
    } else if (StartsWithNoCase(content, "DELAY")) {
        if (content.size() > 5 && content[5] == '=')
            m_nKeyDelay = ParseNumber(from(6));
        else
            m_nNextDelay = ParseNumber(from(5));
    } else {
        const std::size_t blank = content.find(' ');
        const KeyName* row = FindKeyName(content.substr(0, blank));
        if (!row) return;
        // Only blanks after the name count as nothing: one press.
        std::int32_t count = 1;
        if (blank != std::string_view::npos &&
            content.find_first_not_of(' ', blank) != std::string_view::npos)
            count = ParseNumber(content.substr(blank + 1));
        if (row->isCharacter)
            PressCharacter(target, static_cast<char>(row->code), count);
        else
            PressVirtualKey(target, row->code, 0, count);
        ReleaseHeldModifiers(target);
    }
}

void QVTypomat::PressCharacter(Target& target, char ansi, std::int32_t count)
{
    // A character the keyboard layout cannot produce is never typed: the check before
    // typing refuses the whole string.
    const char16_t unit = win::ansiToUnicode(static_cast<unsigned char>(ansi));
    if (const std::optional<x11::KeyStroke> stroke = target.keyboard.strokeForChar(unit))
        PressWithModifiers(target, *stroke, count);
    else if (target.checking && count > 0)
        target.untypeable = true;
}

void QVTypomat::PressVirtualKey(Target& target, int virtualKey, unsigned modifiers,
                                std::int32_t count)
{
    if (const std::optional<unsigned> key = target.keyboard.keycodeForVirtualKey(virtualKey))
        PressWithModifiers(target, x11::KeyStroke{*key, modifiers}, count);
}

void QVTypomat::HoldModifier(Target& target, int virtualKey, bool& held)
{
    if (const std::optional<unsigned> key = target.keyboard.keycodeForVirtualKey(virtualKey))
        PressKey(target, *key, 1, false, false);
    held = true;
}

void QVTypomat::PressWithModifiers(Target& target, x11::KeyStroke stroke, std::int32_t count)
{
    const std::vector<unsigned> modifiers = target.keyboard.keysForModifiers(stroke.modifiers);
    for (unsigned key : modifiers)
        SendKeyEvent(target, key, false);
    PressKey(target, stroke.keycode, count, true, true);
    for (unsigned key : modifiers)
        ReleaseKey(target, key);
}

void QVTypomat::PressKey(Target& target, unsigned keycode, std::int32_t count, bool withKeyUp,
                         bool withDelay)
{
    // A negative count would be read as tens of thousands of presses: it presses nothing.
    if (count < 0 || target.checking) return;
    const unsigned presses = static_cast<unsigned>(count) & 0xFFFF;
    const bool numLock = target.keyboard.keycodeForVirtualKey(kVkNumLock) == keycode;
    for (unsigned n = 0; n < presses && !target.stopped; ++n) {
        if (withDelay) DelayBeforeKey(target);
        SendKeyEvent(target, keycode, false);
        // NumLock toggles with a press and a release, whatever was asked.
        if (withKeyUp || numLock) SendKeyEvent(target, keycode, true);
    }
}

void QVTypomat::ReleaseKey(Target& target, unsigned keycode)
{
    SendKeyEvent(target, keycode, true);
}

void QVTypomat::ReleaseHeldModifiers(Target& target)
{
    if (m_bGroup) return;
    const std::pair<bool&, int> held[] = {{m_bShiftHeld, kVkShift},
                                          {m_bCtrlHeld, kVkControl},
                                          {m_bAltHeld, kVkAlt},
                                          {m_bWinHeld, kVkLeftWin}};
    for (const auto& [flag, virtualKey] : held) {
        if (!flag) continue;
        if (const std::optional<unsigned> key = target.keyboard.keycodeForVirtualKey(virtualKey))
            ReleaseKey(target, *key);
        flag = false;
    }
}

void QVTypomat::ReleaseEverything(Target& target)
{
    m_bGroup = false;
    ReleaseHeldModifiers(target);
    const std::set<unsigned> down = target.down;
    for (unsigned key : down)
        ReleaseKey(target, key);
    target.connection.sync();
}

void QVTypomat::SendKeyEvent(Target& target, unsigned keycode, bool up)
{
    if (target.checking) return;
    if (up) {
        // Only keys this call pressed are released, and each of them is.
        if (target.down.erase(keycode) == 0) return;
        target.keyboard.release(keycode);
    } else {
        if (target.stopped) return;
        if (!x11::focusIsInside(target.connection, target.window)) {
            target.stopped = true;
            return;
        }
        target.keyboard.press(keycode);
        target.down.insert(keycode);
    }
    // Each key is handled by the server before the focus is checked for the next one: a key
    // still on its way when the focus moves would reach the new window. So every call waits
    // as Wait asks; the caller's own toolkit queue is not ours to pump, and m_bWait changes
    // nothing more.
    target.connection.sync();
    // A display gone takes no more keys.
    if (target.connection.lost()) target.stopped = true;
}

void QVTypomat::DelayBeforeKey(Target& target)
{
    const std::int32_t delay = m_nNextDelay != 0 ? m_nNextDelay : m_nKeyDelay;
    m_nNextDelay = 0;
    // A negative delay would be a wait of weeks as an unsigned count: it waits nothing.
    if (delay > 0)
        x11::outsideTheWatch(target.watch,
                             [&] { environment_.sleep(static_cast<std::uint32_t>(delay)); });
}

void QVTypomat::ActivateWindow(const x11::Connection& connection, std::string_view title)
{
    // An empty title would be found in every title: it activates nothing.
    if (title.empty()) return;
    const std::vector<x11::WindowId> windows = x11::topLevelWindows(connection);
    for (x11::WindowId window : windows)
        if (win::ansiEqualNoCase(AnsiTitle(connection, window), title))
            return BringToFront(connection, window);
    for (x11::WindowId window : windows)
        if (MatchWindowTitle(AnsiTitle(connection, window), title))
            return BringToFront(connection, window);
}

bool QVTypomat::MatchWindowTitle(std::string_view windowTitle, std::string_view text)
{
    return windowTitle.substr(0, kTitleChars).find(text) != std::string_view::npos;
}

void QVTypomat::BringToFront(const x11::Connection& connection, x11::WindowId window)
{
    x11::restore(connection, window);
    // Whether the window manager let it have the focus changes nothing for the caller.
    (void)x11::activate(connection, window);
}

} // namespace typomat
