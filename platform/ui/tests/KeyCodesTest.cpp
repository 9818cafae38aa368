// KeyDown and KeyUp with the toolkit's key codes and shift masks; consumed keys never
// reach the control; key preview sees a form's keys first.
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ui {
namespace {

TEST(KeyCodesTest, KeysMapToTheToolkitsCodes)
{
    const std::pair<int, KeyCode> cases[] = {
        {Qt::Key_F5, 116},    {Qt::Key_Delete, 46},   {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
        {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_Up, 38},       {Qt::Key_Down, 40},
        {Qt::Key_Home, 36},   {Qt::Key_End, 35},      {Qt::Key_A, 65},        {Qt::Key_7, 55},
        {Qt::Key_F3, 114},    {Qt::Key_Escape, 27},   {Qt::Key_Backspace, 8}, {Qt::Key_Shift, 16},
    };
    for (const auto& [key, code] : cases) {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        EXPECT_EQ(keyCodeOf(event), code) << key;
    }
    const QKeyEvent keypad(QEvent::KeyPress, Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(keyCodeOf(keypad), 99);
    EXPECT_EQ(shiftStateOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(shiftStateOf(Qt::ControlModifier), 2);
}

TEST(KeyCodesTest, AConsumedKeyNeverReachesTheControlAndOthersPass)
{
    QListWidget list;
    list.addItems({"one", "two", "three"});
    list.setCurrentRow(0);
    std::vector<std::pair<KeyCode, ShiftState>> downs;
    std::vector<KeyCode> ups;
    KeyEventFilter* keys = KeyEventFilter::install(&list);
    keys->onKeyDown([&](KeyCode& code, ShiftState shift) {
        downs.emplace_back(code, shift);
        if (code == vbKeyDown && shift == 0) code = 0;
    });
    keys->onKeyUp([&](KeyCode& code, ShiftState) { ups.push_back(code); });

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 0) << "consumed";
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list.currentRow(), 1) << "passed";
    QTest::keyClick(&list, Qt::Key_F5);
    // Shift is a key of its own, down with its own mask.
    EXPECT_EQ(downs,
              (std::vector<std::pair<KeyCode, ShiftState>>{{40, 0}, {16, 1}, {40, 1}, {116, 0}}));
    EXPECT_EQ(ups, (std::vector<KeyCode>{40, 40, 16, 116}));
}

TEST(KeyCodesTest, KeyPreviewSeesEveryKeyOfTheFormOnceBeforeTheFocusedControl)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new QLineEdit(&form);
    layout->addWidget(edit);
    QLineEdit outside;
    form.show();
    edit->setFocus();
    QCoreApplication::processEvents();

    std::vector<KeyCode> previewed;
    KeyEventFilter::installPreview(&form)->onKeyDown([&](KeyCode& code, ShiftState shift) {
        previewed.push_back(code);
        if (code == vbKeyUp && shift == vbShiftMask) code = 0;
    });
    QTest::keyClicks(edit, "ab");
    QTest::keyClick(edit, Qt::Key_Up, Qt::ShiftModifier); // a line edit ignores it: it propagates
    QTest::keyClick(&outside, Qt::Key_X);
    EXPECT_EQ(previewed, (std::vector<KeyCode>{65, 66, 16, 38}));
    EXPECT_EQ(edit->text(), "ab");
}

TEST(KeyCodesTest, KeyPreviewRunsOnceWhenTheHandlerTakesTheFocusAway)
{
    // The form's control sits three containers deep; a key it leaves goes on to each. A
    // handler that shows a box leaves no control focused once the box has closed.
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* outer = new QWidget(&form);
    layout->addWidget(outer);
    auto* inner = new QWidget(outer);
    (new QVBoxLayout(outer))->addWidget(inner);
    auto* edit = new QLineEdit(inner);
    (new QVBoxLayout(inner))->addWidget(edit);
    form.show();

    std::vector<KeyCode> previewed;
    KeyEventFilter::installPreview(&form)->onKeyDown([&](KeyCode& code, ShiftState) {
        if (code == vbKeyControl) return; // a key of its own, before the key it modifies
        previewed.push_back(code);
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    });
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool focused;
    } cases[] = {
        {"Page Down from the focused control", Qt::Key_PageDown, Qt::NoModifier, true},
        {"Ctrl+Page Down", Qt::Key_PageDown, Qt::ControlModifier, true},
        {"Page Up with nothing focused", Qt::Key_PageUp, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        previewed.clear();
        if (c.focused) edit->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget() == edit, c.focused) << c.how;
        QTest::keyClick(edit, c.key, c.modifiers);
        EXPECT_EQ(previewed.size(), 1u) << c.how;
    }
    // The same key again, now sent to a container (nothing is focused), is a key of its own.
    previewed.clear();
    QTest::keyClick(inner, Qt::Key_PageUp);
    QTest::keyClick(&form, Qt::Key_PageUp);
    EXPECT_EQ(previewed, (std::vector<KeyCode>{vbKeyPageUp, vbKeyPageUp}));
}

} // namespace
} // namespace ui
