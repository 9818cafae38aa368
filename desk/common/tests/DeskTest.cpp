/*
 * Carries out what desk tests share: registry settings, typed keys, focus checks and expectations
 * on the message boxes shown. The helpers work on the scripted services the fixture installs, so a
 * command's boxes land in boxes_ and are read back from there. Loading this code also turns on the
 * stop at unchecked server results for the whole test program.
 */
#include "desk/common/tests/DeskTest.h"

#include "desk/common/Registry.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/CurrentRowChosen.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Registry.h"

#include "qvlink/automation/QvLinkLib.h"
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace desk::test {

namespace {

// Every desk test stops at a server result its window never looked at, whatever the build.
[[maybe_unused]] const bool stopsAtUnchecked = [] {
    // Set from a static initializer, so it holds before the first test runs.
    stopAtUncheckedResults(true);
    return true;
}();

} // namespace

DeskTest::DeskTest()
{
    ui::chooseCurrentRows();
}

DeskTest::~DeskTest()
{
    // Deferred deletions normally wait for the event loop, which a finished test no longer runs.
    // Sending them here deletes closed windows while the scripted services and the registry still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DeskTest::setMachineString(std::string_view key, std::string_view name, std::string_view value)
{
    win::RegKey k;
    // A failed ASSERT returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_EQ(k.create(win::HKEY_LOCAL_MACHINE, key), win::ERROR_SUCCESS);
    ASSERT_EQ(k.setString(name, value), win::ERROR_SUCCESS);
}

void DeskTest::setSetting(std::string_view name, std::string_view value)
{
    setMachineString(Registry::kMachineKey, name, value);
}

QStringList DeskTest::boxTexts(std::size_t from) const
{
    QStringList texts;
    for (std::size_t i = from; i < boxes_->boxes().size(); ++i)
        texts << boxes_->boxes()[i].text;
    return texts;
}

void DeskTest::expectErrorShown(const std::function<void()>& command, const QString& text)
{
    // The answer is queued before the command runs, because the box asks for it while the command
    // is still running.
    boxes_->answer(ui::vbOK);
    const auto before = boxes_->boxes().size();
    EXPECT_NO_THROW(command());
    // Counting from `before` ignores earlier boxes, and stopping here keeps back() from being read
    // when none was shown.
    ASSERT_EQ(boxes_->boxes().size(), before + 1);
    const qvtest::ScriptedMessageBoxes::Box& box = boxes_->boxes().back();
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.style, ui::vbOKOnly | ui::vbCritical);
}

void DeskTest::type(QWidget& field, const QString& keys)
{
    for (const QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, c == u'\b' ? Qt::Key_Backspace : 0, Qt::NoModifier,
                        QString(c));
        QCoreApplication::sendEvent(&field, &press);
    }
}

void DeskTest::showAndActivate(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QStringList DeskTest::tabOrder()
{
    QStringList names;
    QWidget* start = QApplication::focusWidget();
    // The limit of 20 ends a walk that enters a loop not containing the start. With no focus at
    // the beginning the list is empty.
    for (QWidget* at = start; at && names.size() < 20;) {
        names << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (at == start) break;
    }
    return names;
}

com::ComPtr<qvlink::IClient> DeskTest::fakeLogon(const QString& user, std::int32_t level)
{
    // The script is shared, so fake Clients made from it earlier see the new user and level as
    // well.
    script_->user = user;
    script_->level = level;
    return fakeClient();
}

} // namespace desk::test
