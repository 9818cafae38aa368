#pragma once
// The X servers of the Xvfb test fixture (testing/xvfb-fixture, started by ctest): a bare
// one and one managed by a window manager. A test program that runs outside ctest uses
// $DISPLAY as the bare server and has no managed one.
#include "testing/Eventually.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace qvtest {

enum class XServerKind { Bare, WindowManager };

struct XServer {
    XServerKind kind = XServerKind::Bare;
    std::string display;   // ":N"
    std::string authority; // the cookie file; empty to use the caller's own
};

std::optional<XServer> xServer(XServerKind kind);
const char* toString(XServerKind kind);

// Points DISPLAY and XAUTHORITY at the server while the object lives, so that code which
// opens "the" display reaches it.
class UseXServer {
public:
    explicit UseXServer(const XServer& server);
    ~UseXServer();
    UseXServer(const UseXServer&) = delete;
    UseXServer& operator=(const UseXServer&) = delete;

private:
    std::optional<std::string> display_, authority_;
};

// Points a Qt test program at the server for good (DISPLAY, XAUTHORITY and the xcb
// platform), before its QApplication is made; false when there is none.
[[nodiscard]] bool useXServerForQt(XServerKind kind);
[[nodiscard]] inline bool useBareXServerForQt()
{
    return useXServerForQt(XServerKind::Bare);
}

// Polls `done` until it holds or a generous limit passes: the X server and a window
// manager act on their own time, the later the busier the machine. True when it held. A
// program started cold (under a sanitizer, on a busy machine) is given a longer `limit`.
[[nodiscard]] bool waitFor(const std::function<bool()>& done,
                           std::chrono::milliseconds limit = kWaitBound);

} // namespace qvtest
