// Key synthesis on the bare test server: characters to keys and levels in the layout,
// AltGr on a layout that needs it, virtual keys, and no key left down.
#include "platform/x11/Keyboard.h"
#include "platform/x11/Bell.h"
#include "platform/x11/Keysyms.h"
#include "testing/XTestWindow.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves the declaration of environ to the program. posix_spawnp below needs it to hand this
// process's environment to setxkbmap.
extern char** environ;

namespace {

using namespace x11;
using qvtest::XTestWindow;

// Loads a keyboard layout into the server for the object's lifetime.
class ScopedLayout {
public:
    ScopedLayout(const qvtest::XServer& server, const char* layout) : server_(server)
    {
        ok_ = run(layout);
    }
    // Goes back to "us", not to the layout that was loaded before. The other tests count on a US
    // layout, for instance when they expect no key for the euro sign.
    ~ScopedLayout() { run("us"); }
    bool ok() const { return ok_; }

private:
    bool run(const char* layout)
    {
        // setxkbmap is given no display argument, so it finds the server through the environment
        // it inherits. The object has to live until the child has been started.
        qvtest::UseXServer use(server_);
        const char* argv[] = {"setxkbmap", layout, nullptr};
        pid_t pid = 0;
        // posix_spawnp looks the program up in PATH and returns an error number, 0 for success.
        // The const_cast only fits its parameter type; the strings are not written to.
        if (::posix_spawnp(&pid, "setxkbmap", nullptr, nullptr, const_cast<char**>(argv),
                           environ) != 0)
            return false;
        // Waiting for the child means the layout is loaded before the constructor returns, and
        // leaves no zombie behind.
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal has no exit status, so WIFEXITED is asked first.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    qvtest::XServer server_;
    bool ok_ = false;
};

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto server = qvtest::xServer(qvtest::XServerKind::Bare);
        if (!server) GTEST_SKIP() << "no X server";
        server_ = *server;
        use_.emplace(server_);
        connection_ = Connection::open(server_.display);
        ASSERT_TRUE(connection_);
    }

    // Types each stroke with its modifiers, as a program would.
    void type(const Keyboard& keyboard, const std::vector<KeyStroke>& strokes)
    {
        for (const KeyStroke& stroke : strokes) {
            // The modifiers go down before the key and come up after it: a capital A is Shift
            // down, A down, A up, Shift up. Released earlier, they would not count for the key.
            const std::vector<unsigned> modifiers = keyboard.keysForModifiers(stroke.modifiers);
            for (unsigned key : modifiers)
                keyboard.press(key);
            keyboard.press(stroke.keycode);
            keyboard.release(stroke.keycode);
            for (unsigned key : modifiers)
                keyboard.release(key);
        }
        // Requests to the server are buffered, so they are pushed through before the caller looks
        // at what the window received.
        connection_->sync();
    }

    std::vector<KeyStroke> strokes(const Keyboard& keyboard, std::u32string_view text)
    {
        std::vector<KeyStroke> result;
        for (char32_t c : text) {
            // A character without a key fails the test but not at once: the others are still
            // typed, and the comparison of the text then shows what is missing.
            const std::optional<KeyStroke> stroke = keyboard.strokeForChar(c);
            EXPECT_TRUE(stroke) << "no key for U+" << std::hex << static_cast<unsigned>(c);
            if (stroke) result.push_back(*stroke);
        }
        return result;
    }

    // Destroyed in reverse order: the connection closes first, while the server is still the one
    // in use.
    qvtest::XServer server_;
    std::optional<qvtest::UseXServer> use_;
    std::optional<Connection> connection_;
};

TEST_F(KeyboardTest, CharactersOfTheLayoutArriveAsTyped)
{
    XTestWindow window(server_, "Password");
    window.focus();
    Keyboard keyboard(*connection_);

    // Both cases of a letter sit on one key, so the strokes may differ only in the Shift mask.
    const std::optional<KeyStroke> a = keyboard.strokeForChar(U'a');
    const std::optional<KeyStroke> capital = keyboard.strokeForChar(U'A');
    ASSERT_TRUE(a && capital);
    EXPECT_EQ(a->modifiers, 0u);
    EXPECT_EQ(capital->keycode, a->keycode);
    EXPECT_EQ(capital->modifiers, keyboard.maskOfModifierKey(XK_Shift_L));

    // Mixes plain and shifted keys. The tab has no visible character, and the window reports it by
    // key name as "<Tab>".
    type(keyboard, strokes(keyboard, U"Secret 1!+{}~@\"\t"));
    EXPECT_EQ(window.takeText(), "Secret 1!+{}~@\"<Tab>");
    EXPECT_TRUE(keyboard.keysDown().empty());
}

TEST_F(KeyboardTest, CharactersNoKeyTypesHaveNoStroke)
{
    Keyboard keyboard(*connection_);
    EXPECT_FALSE(keyboard.strokeForChar(U'\u4E2D'));
    EXPECT_FALSE(keyboard.strokeForChar(U'\u0001'));
    EXPECT_FALSE(keyboard.strokeForChar(U'\u20AC')); // the US layout has no euro sign
}

TEST_F(KeyboardTest, AltGrLevelsOfAGermanLayout)
{
    // Declared first and so destroyed last: the window and the keyboard are gone before the US
    // layout returns.
    ScopedLayout german(server_, "de");
    ASSERT_TRUE(german.ok());
    XTestWindow window(server_, "Password");
    window.focus();
    Keyboard keyboard(*connection_);

    const std::optional<KeyStroke> at = keyboard.strokeForChar(U'@');
    ASSERT_TRUE(at);
    EXPECT_EQ(at->modifiers, keyboard.maskOfModifierKey(XK_ISO_Level3_Shift));

    // Covers the levels of the German layout: z and y unshifted and swapped against US, Ä with
    // Shift, ß plain, and @, € and the backslash with AltGr.
    type(keyboard, strokes(keyboard, U"@€zyÄß\\"));
    EXPECT_EQ(window.takeText(), "@€zyÄß\\");
    EXPECT_TRUE(keyboard.keysDown().empty());
}

TEST_F(KeyboardTest, VirtualKeysNameKeysNotCharacters)
{
    XTestWindow window(server_, "Password");
    window.focus();
    Keyboard keyboard(*connection_);
    // Enter, Left, F1, F12, the letter key A, the keypad's 0 (NumLock off: Insert).
    for (int vk : {13, 37, 112, 123, 65, 96}) {
        const std::optional<unsigned> key = keyboard.keycodeForVirtualKey(vk);
        ASSERT_TRUE(key) << vk;
        // No modifiers are pressed, so virtual key 65 arrives as a small "a" although it is the
        // code of a capital A.
        type(keyboard, {KeyStroke{*key, 0}});
    }
    EXPECT_EQ(window.takeText(), "<Return><Left><F1><F12>a<KP_Insert>");
    EXPECT_FALSE(keyboard.keycodeForVirtualKey(0));
    EXPECT_FALSE(keyboard.keycodeForVirtualKey(255));
}

TEST(Keysyms, CharactersOfTheCodePageBeyondLatin1UseTheirLegacyKeysymsFirst)
{
    // The Unicode form of a keysym is 0x1000000 plus the code point, so U+20AC gives 0x10020AC.
    // The euro sign also has a legacy keysym, which has to come first; é has only its Latin-1 one,
    // and the control character U+0085 has none.
    EXPECT_EQ(keysymsForChar(U'\u20AC'), (std::vector<unsigned long>{XK_EuroSign, 0x10020AC}));
    EXPECT_EQ(keysymsForChar(U'é'), (std::vector<unsigned long>{XK_eacute}));
    EXPECT_EQ(keysymsForChar(U'\u4E2D'), (std::vector<unsigned long>{0x1004E2D}));
    EXPECT_EQ(keysymsForChar(U'\r'), (std::vector<unsigned long>{XK_Return}));
    EXPECT_TRUE(keysymsForChar(U'\u0085').empty());
}

TEST_F(KeyboardTest, BeepLeavesTheDisplaysBellAsItWas)
{
    // The bell settings belong to the whole display; a beep must not keep its pitch.
    XKeyboardState before{}, after{};
    XGetKeyboardControl(connection_->get(), &before);
    beep(*connection_, 2000, 300);
    connection_->sync();
    XGetKeyboardControl(connection_->get(), &after);
    EXPECT_EQ(after.bell_pitch, before.bell_pitch);
    EXPECT_EQ(after.bell_duration, before.bell_duration);
}

} // namespace
