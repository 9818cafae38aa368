// At scale 2 and 1 under a window manager (the Xvfb fixture's managed server), every form opens
// with its frame inside the screen's available area: the window manager frames a window
// only as it maps it, after the program's show, so the frame is reserved before it is known.
#include "desk/common/tests/DeskTest.h"
#include "desk/mainwin/tests/EveryForm.h"
#include "platform/ui/WindowsOnScreen.h"
#include "platform/x11/WindowControl.h"
#include "testing/TempDir.h"
#include "testing/XServer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// The managed server at the build's scale, set before the test kit makes the application.
const bool g_onX = [] {
    if (!qvtest::useXServerForQt(qvtest::XServerKind::WindowManager)) return false;
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral(QV_SCALE_FACTOR));
    return true;
}();

class WindowsFitTheScreenXvfbTest : public DeskTest {
protected:
    WindowsFitTheScreenXvfbTest() { ui::keepWindowsOnScreen(); }
    void SetUp() override
    {
        if (!g_onX || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X server with a window manager";
    }
};

TEST_F(WindowsFitTheScreenXvfbTest, EveryFormsFrameOpensInsideTheScreen)
{
    const qvtest::TempDir setup;
    setSetting("Setup Files Path", setup.path());
    const std::optional<x11::Connection> x = x11::Connection::open();
    ASSERT_TRUE(x);
    // What the user sees: the frames as the X server holds them, in its pixels.
    const x11::Rect room = x11::workArea(*x);
    int framed = 0;
    for (const FormMaker& maker : everyForm()) {
        SCOPED_TRACE(maker.name);
        const std::unique_ptr<QWidget> form = maker.make();
        form->show();
        if (!form->isVisible()) continue; // a form that closes itself at its show
        const x11::WindowId id = form->winId();
        // The window manager frames and places the window on its own time: its frame then
        // holds more than the window, and lies inside the screen's room.
        std::optional<x11::Rect> frame;
        const auto inside = [&] {
            return frame->x >= room.x && frame->x + frame->width <= room.x + room.width &&
                   frame->y >= room.y && frame->y + frame->height <= room.y + room.height;
        };
        const bool placed = qvtest::waitFor([&] {
            QCoreApplication::processEvents();
            frame = x11::frameGeometry(*x, id);
            return frame && form->windowHandle()->isExposed() &&
                   frame->height > form->height() * form->devicePixelRatio() && inside();
        });
        EXPECT_TRUE(placed) << "framed inside the screen: "
                            << (frame ? std::to_string(frame->y) + " to " +
                                            std::to_string(frame->y + frame->height)
                                      : std::string("no frame"))
                            << " on " << room.y << " to " << room.y + room.height;
        if (placed) ++framed;
        form->close();
    }
    EXPECT_GT(framed, 10);
}

// A window opened maximised (a report window closed maximised opens so again) or maximised
// by the user stays maximised under the window manager, its frame the screen's room: the
// window manager sizes it, and fitting it to the screen again would give it back its normal
// size, with the frame of the maximised state past the screen's edge.
TEST_F(WindowsFitTheScreenXvfbTest, AMaximisedWindowStaysMaximisedInsideTheScreen)
{
    const std::optional<x11::Connection> x = x11::Connection::open();
    ASSERT_TRUE(x);
    const x11::Rect room = x11::workArea(*x);
    const struct {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> make;
        bool atShow; // maximised as it opens, else by the user once it shows
    } cases[] = {
        {"main window at its show", [] { return std::make_unique<QMainWindow>(); }, true},
        {"dialog at its show", [] { return std::make_unique<QDialog>(); }, true},
        {"main window by the user", [] { return std::make_unique<QMainWindow>(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> window = c.make();
        window->resize(500, 300);
        if (c.atShow) window->setWindowState(Qt::WindowMaximized);
        window->show();
        if (!c.atShow) {
            ASSERT_TRUE(qvtest::waitFor([&] {
                QCoreApplication::processEvents();
                return window->windowHandle()->isExposed() &&
                       window->frameGeometry() != window->geometry();
            }));
            window->setWindowState(Qt::WindowMaximized);
        }
        const x11::WindowId id = window->winId();
        std::optional<x11::Rect> frame;
        const bool filled = qvtest::waitFor([&] {
            QCoreApplication::processEvents();
            frame = x11::frameGeometry(*x, id);
            return frame && window->windowHandle()->isExposed() && frame->x == room.x &&
                   frame->y == room.y && frame->width == room.width && frame->height == room.height;
        });
        EXPECT_TRUE(filled) << (frame ? std::to_string(frame->x) + "," + std::to_string(frame->y) +
                                            " " + std::to_string(frame->width) + " x " +
                                            std::to_string(frame->height)
                                      : std::string("no frame"));
        // What the window manager's move set off is over: the window is still maximised.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->isMaximized());
        frame = x11::frameGeometry(*x, id);
        ASSERT_TRUE(frame);
        EXPECT_LE(frame->y + frame->height, room.y + room.height);
    }
}

} // namespace
} // namespace desk::test
