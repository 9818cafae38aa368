// Key filters on real line edits, fed with synthetic key presses.
#include "platform/ui/KeyFilter.h"
#include "testing/RecordingServices.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace ui {
namespace {

// Types characters that QTest's key tables do not know (beyond ASCII).
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &release);
    }
}

class KeyFilterTest : public ::testing::Test {
protected:
    std::shared_ptr<qvtest::BeepCounter> beeps = std::make_shared<qvtest::BeepCounter>();
    ScopedService<BeepService> scope{beeps};
    QLineEdit edit;
};

TEST_F(KeyFilterTest, IdentifierFieldsTakeCapitalsAndDigitsAndBeepAtTheRest)
{
    edit.setMaxLength(8);
    installKeyPressFilter(&edit, identifierKeys());
    QTest::keyClicks(&edit, "ab-1 c_9");
    EXPECT_EQ(edit.text(), QStringLiteral("AB1C9"));
    EXPECT_EQ(beeps->count(), 3) << "dash, blank and underscore";

    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("AB1C"));
    QTest::keyClicks(&edit, "xyzwvu");
    EXPECT_EQ(edit.text(), QStringLiteral("AB1CXYZW")) << "the ninth character is not taken";
    EXPECT_EQ(beeps->count(), 3);
}

TEST_F(KeyFilterTest, KeysThatTypeNoCharacterPassUntouched)
{
    installKeyPressFilter(&edit, identifierKeys());
    QSignalSpy enter(&edit, &QLineEdit::returnPressed);
    QTest::keyClicks(&edit, "abc");
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("AB"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1) << "Enter reaches the default button";
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("AB")) << "shortcuts are no typing";
    EXPECT_EQ(beeps->count(), 0);
}

TEST_F(KeyFilterTest, AltAndCtrlKeysTypeNoCharacter)
{
    QLineEdit plain;
    installKeyPressFilter(&edit, identifierKeys());
    installKeyPressFilter(&plain, [](KeyAscii&) {});
    for (QLineEdit* field : {&edit, &plain}) {
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
              Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)}) {
            // What the keyboard sends for Alt+U: the key with its letter as text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_U, modifiers, QStringLiteral("u"));
            QCoreApplication::sendEvent(field, &press);
        }
        EXPECT_EQ(field->text(), QString());
    }
    EXPECT_EQ(beeps->count(), 0);
}

TEST_F(KeyFilterTest, HandlersSeeAnsiCodesAndMayChangeOrDropThem)
{
    std::vector<KeyAscii> seen;
    installKeyPressFilter(&edit, [&](KeyAscii& key) {
        seen.push_back(key);
        if (key == '7') key = 0;
    });
    auto* digits = installKeyPressFilter(
        &edit, acceptKeysOnly([](KeyAscii key) { return key == 8 || (key >= '0' && key <= '9'); }));
    (void)digits;
    edit.setText(QStringLiteral("1"));
    typeText(&edit, QStringLiteral("27é"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
    // The filter installed last sees a key first: the refused "é" never reached the
    // first handler, which dropped the "7" itself.
    EXPECT_EQ(seen, (std::vector<KeyAscii>{'2', '7', 8}));
    EXPECT_EQ(beeps->count(), 1);

    QLineEdit upper;
    installKeyPressFilter(&upper, upperCaseKeys());
    typeText(&upper, QStringLiteral("a-b é"));
    EXPECT_EQ(upper.text(), QStringLiteral("A-B É"));
}

// What a text filter's box is given without typing (a paste, a drop) keeps to its rule
// character by character, as if typed; what code sets is left alone.
TEST_F(KeyFilterTest, ATextFilterHoldsPastedTextToTheRule)
{
    installTextFilter(&edit, identifierKeys());
    const struct {
        const char* box;
        int cursor;
        const char* pasted;
        const char* kept;
        int caret;
        int beeps;
    } cases[] = {
        {"", 0, "sun ny", "SUNNY", 5, 1},
        {"AB", 1, "x-y", "AXYB", 3, 1},
        {"AB", 2, "--", "AB", 2, 2},
        {"", 0, "\xc3\xa9t\xc3\xa9", "T", 1, 2},
    };
    int beepsBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        edit.setText(QString::fromUtf8(c.box));
        edit.setCursorPosition(c.cursor);
        edit.insert(QString::fromUtf8(c.pasted)); // what a paste does
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(edit.cursorPosition(), c.caret);
        EXPECT_EQ(beeps->count() - beepsBefore, c.beeps);
        beepsBefore = beeps->count();
    }
    // Typed keys reach the text filtered and are not judged twice.
    edit.clear();
    QTest::keyClicks(&edit, "a b");
    EXPECT_EQ(edit.text(), QStringLiteral("AB"));
    EXPECT_EQ(beeps->count() - beepsBefore, 1);
    // Text set by code is the code's own.
    edit.setText(QStringLiteral("any text"));
    EXPECT_EQ(edit.text(), QStringLiteral("any text"));
}

} // namespace
} // namespace ui
