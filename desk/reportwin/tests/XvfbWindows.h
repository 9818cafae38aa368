#pragma once
// What the desk's tests on a real X display share: the Xvfb fixture's bare server found
// before the test program makes its QApplication, events let through, pictures of windows
// for review (QVDESK_SCREENSHOTS names their directory), and the main window's tree walked
// by text.
#include "platform/ui/TreeView.h"
#include "testing/XServer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QWidget>

#include <cstdlib>

namespace desk::test {

// Made before the program's QApplication, which must find the X server by then.
inline const bool g_onXvfb = [] {
    const auto server = qvtest::xServer(qvtest::XServerKind::Bare);
    if (!server) return false;
    ::setenv("DISPLAY", server->display.c_str(), 1);
    if (!server->authority.empty()) ::setenv("XAUTHORITY", server->authority.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}();

[[nodiscard]] inline bool onXvfb()
{
    return g_onXvfb && QGuiApplication::platformName() == QLatin1String("xcb");
}

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

inline void picture(QWidget& window, const char* name)
{
    const char* directory = std::getenv("QVDESK_SCREENSHOTS");
    if (!directory) return;
    settle();
    window.grab().save(QString::fromLocal8Bit(directory) + QLatin1Char('/') +
                       QString::fromLatin1(name));
}

[[nodiscard]] inline ui::TreeNode* childOf(const ui::TreeNode* node, const QString& text)
{
    for (int i = 0; node && i < node->children(); ++i)
        if (node->child(i)->text() == text) return node->child(i);
    return nullptr;
}

} // namespace desk::test
