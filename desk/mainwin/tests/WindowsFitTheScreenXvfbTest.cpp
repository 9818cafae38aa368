// At scale 2 and 1 under a window manager (the Xvfb fixture's managed server), every form opens
// with its frame inside the screen's available area: the window manager frames a window
// only as it maps it, after the program's show, so the frame is reserved before it is known.
#include "desk/common/tests/DeskTest.h"
#include "desk/mainwin/tests/EveryForm.h"
#include "platform/ui/WindowsOnScreen.h"
#include "platform/x11/WindowControl.h"
#include "testing/TempDir.h"
#include "testing/XServer.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <xcb/xproto.h>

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
                            << (frame ? std::to_string(frame->x) + "," + std::to_string(frame->y) +
                                            " " + std::to_string(frame->width) + " x " +
                                            std::to_string(frame->height)
                                      : std::string("no frame"))
                            << " on " << room.x << "," << room.y << " " << room.width << " x "
                            << room.height
                            << (form->windowHandle()->isExposed() ? "" : ", not shown");
        if (placed) ++framed;
        form->close();
    }
    EXPECT_GT(framed, 10);
}

// Holds back from Qt what tells it of a window's frame (the window given a parent, the
// frame extents set on it, the window's place in it) while it lives, as a busy program
// reads them late.
class FrameNewsWithheld final : public QAbstractNativeEventFilter {
public:
    explicit FrameNewsWithheld(x11::WindowId window) : window_(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameNewsWithheld() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    FrameNewsWithheld(const FrameNewsWithheld&) = delete;
    FrameNewsWithheld& operator=(const FrameNewsWithheld&) = delete;
    int held = 0;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & ~0x80;
        const bool news =
            (kind == XCB_REPARENT_NOTIFY &&
             reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == window_) ||
            (kind == XCB_PROPERTY_NOTIFY &&
             reinterpret_cast<const xcb_property_notify_event_t*>(event)->window == window_) ||
            (kind == XCB_CONFIGURE_NOTIFY &&
             reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == window_);
        if (news) ++held;
        return news;
    }

private:
    x11::WindowId window_;
};

// The window manager's frame reaches Qt after the window is on the screen: while Qt does
// not know it, the frame the program placed the window with is the reserved one, inside the
// screen; once it knows the frame (as the window manager publishes it, or a taller one),
// the window is fitted to it and stays inside. Every show of the note window, which the
// program places itself, is checked.
TEST_F(WindowsFitTheScreenXvfbTest, AWindowStaysInsideWhenQtLearnsItsFrameLate)
{
    const qvtest::TempDir setup;
    setSetting("Setup Files Path", setup.path());
    const std::optional<x11::Connection> x = x11::Connection::open();
    ASSERT_TRUE(x);
    ASSERT_TRUE(x->wmSupports("_NET_FRAME_EXTENTS"));
    const x11::Rect room = x11::workArea(*x);
    const FormMaker* note = nullptr;
    for (const FormMaker& maker : everyForm())
        if (std::string_view(maker.name) == "frmAnnotation") note = &maker;
    ASSERT_TRUE(note);
    const struct {
        const char* what;
        long tallerBy; // added to the title bar the window manager publishes
    } cases[] = {
        {"the frame the window manager puts on", 0},
        {"a frame taller than the one reserved", 60},
    };
    for (const auto& c : cases) {
        for (int show = 0; show < 5; ++show) {
            SCOPED_TRACE(std::string(c.what) + ", show " + std::to_string(show));
            const std::unique_ptr<QWidget> form = note->make();
            form->move(3, 3); // where a note window closed at the screen's corner opens again
            const x11::WindowId id = form->winId();
            std::vector<unsigned long> extents;
            {
                FrameNewsWithheld hold(id);
                form->show();
                // The window manager framed the window and mapped it; Qt was not told.
                std::optional<x11::Rect> frame;
                ASSERT_TRUE(qvtest::waitFor([&] {
                    QCoreApplication::processEvents();
                    frame = x11::frameGeometry(*x, id);
                    extents = x->cardinals(id, "_NET_FRAME_EXTENTS");
                    return frame && extents.size() == 4 && extents[2] > 0 &&
                           form->windowHandle()->isExposed() &&
                           frame->height > form->height() * form->devicePixelRatio();
                }));
                EXPECT_GT(hold.held, 0);
                QCoreApplication::processEvents();
                frame = x11::frameGeometry(*x, id);
                ASSERT_TRUE(frame);
                EXPECT_GE(frame->y, room.y) << "while Qt does not know the frame";
                EXPECT_GE(frame->x, room.x) << "while Qt does not know the frame";
            }
            // The window manager publishes its frame (again); Qt reads it now.
            extents[2] += c.tallerBy;
            std::vector<long> values(extents.begin(), extents.end());
            XChangeProperty(x->get(), id, x->atom("_NET_FRAME_EXTENTS"), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<unsigned char*>(values.data()), 4);
            x->flush();
            const qreal ratio = form->devicePixelRatio();
            const auto inside = [&] {
                const QMargins known = form->windowHandle()->frameMargins();
                const QRect client = form->geometry();
                return std::lround(known.top() * ratio) == long(extents[2]) &&
                       std::lround((client.y() - known.top()) * ratio) >= room.y &&
                       std::lround((client.x() - known.left()) * ratio) >= room.x;
            };
            EXPECT_TRUE(qvtest::waitFor([&] {
                QCoreApplication::processEvents();
                return inside();
            })) << "Qt knows a frame of "
                << form->windowHandle()->frameMargins().top() << " over the window at "
                << form->geometry().y();
            form->close();
        }
    }
}

// The window manager may move a window that grows (its rows filled, its size asked again)
// so that its border lies past the screen's edge, as openbox does with a window that has just
// room: a window the user has not moved is placed inside again, whether the program placed it
// or the window manager did.
TEST_F(WindowsFitTheScreenXvfbTest, AWindowMovedOutAsItGrowsIsPlacedInsideAgain)
{
    const std::optional<x11::Connection> x = x11::Connection::open();
    ASSERT_TRUE(x);
    const x11::Rect room = x11::workArea(*x);
    for (const bool placedByProgram : {false, true}) {
        SCOPED_TRACE(placedByProgram ? "placed by the program" : "placed by the window manager");
        QDialog window;
        window.resize(300, 200);
        if (placedByProgram) window.move(40, 40);
        window.show();
        const x11::WindowId id = window.winId();
        std::optional<x11::Rect> frame;
        const auto inside = [&] {
            return frame->x >= room.x && frame->x + frame->width <= room.x + room.width &&
                   frame->y >= room.y && frame->y + frame->height <= room.y + room.height;
        };
        ASSERT_TRUE(qvtest::waitFor([&] {
            QCoreApplication::processEvents();
            frame = x11::frameGeometry(*x, id);
            return frame && window.windowHandle()->isExposed() &&
                   !window.windowHandle()->frameMargins().isNull() && inside();
        }));
        const x11::Rect grown{room.x - 1, room.y + 40, frame->width + 100, frame->height + 60};
        x11::moveResize(*x, id, grown);
        const bool placed = qvtest::waitFor([&] {
            QCoreApplication::processEvents();
            frame = x11::frameGeometry(*x, id);
            return frame && frame->width == grown.width && inside();
        });
        EXPECT_TRUE(placed) << (frame ? std::to_string(frame->x) + "," + std::to_string(frame->y) +
                                            " " + std::to_string(frame->width) + " x " +
                                            std::to_string(frame->height)
                                      : std::string("no frame"));
        // The user takes it partly off the screen, as it is: there it stays.
        ASSERT_TRUE(frame);
        const x11::Rect aside{room.x - 50, frame->y, frame->width, frame->height};
        x11::moveResize(*x, id, aside);
        ASSERT_TRUE(qvtest::waitFor([&] {
            QCoreApplication::processEvents();
            frame = x11::frameGeometry(*x, id);
            return frame && frame->x == aside.x &&
                   window.frameGeometry().x() * window.devicePixelRatio() < room.x;
        }));
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        frame = x11::frameGeometry(*x, id);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->x, aside.x);
    }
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
