// At scale 2 under a window manager (the Xvfb fixture's managed server), every form opens
// with its frame inside the screen's available area: the window manager frames a window
// only as it maps it, after the program's show, so the frame is reserved before it is known.
#include "desk/common/tests/DeskTest.h"
#include "desk/mainwin/tests/EveryForm.h"
#include "platform/ui/WindowsOnScreen.h"
#include "platform/x11/WindowControl.h"
#include "testing/TempDir.h"
#include "testing/XServer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <optional>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// The managed server at scale 2, set before the test kit makes the application.
const bool g_onX = [] {
    if (!qvtest::useXServerForQt(qvtest::XServerKind::WindowManager)) return false;
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral("2"));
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

} // namespace
} // namespace desk::test
