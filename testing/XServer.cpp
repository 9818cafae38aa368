/*
 * Finds an X server for a test from the environment and points the process at it, either for good
 * with useXServerForQt() or for a scope with UseXServer. Both change variables of the whole
 * process.
 */
#include "testing/XServer.h"

#include "testing/Eventually.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace qvtest {

namespace {

std::optional<std::string> env(const char* name)
{
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// An unset variable is unset again rather than left empty.
void restore(const char* name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

} // namespace

const char* toString(XServerKind kind)
{
    return kind == XServerKind::Bare ? "Bare" : "WindowManager";
}

std::optional<XServer> xServer(XServerKind kind)
{
    const std::optional<std::string> dir = env("QV_XVFB");
    if (!dir) {
        const std::optional<std::string> display = env("DISPLAY");
        // Without QV_XVFB only a Bare request can be met, from the DISPLAY already set.
        if (kind != XServerKind::Bare || !display || display->empty()) return std::nullopt;
        return XServer{kind, *display, env("XAUTHORITY").value_or("")};
    }
    const std::string state = *dir + (kind == XServerKind::Bare ? "/bare" : "/wm");
    // Each kind has its own folder, whose "display" file holds the display's name in its first
    // line; a missing or empty one means no server.
    std::ifstream in(state + "/display");
    std::string display;
    if (!std::getline(in, display) || display.empty()) return std::nullopt;
    return XServer{kind, display, state + "/Xauthority"};
}

// Must run before the QApplication is made, since Qt picks its platform plugin then.
bool useXServerForQt(XServerKind kind)
{
    const std::optional<XServer> server = xServer(kind);
    if (!server) return false;
    ::setenv("DISPLAY", server->display.c_str(), 1);
    if (!server->authority.empty()) ::setenv("XAUTHORITY", server->authority.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}

UseXServer::UseXServer(const XServer& server)
    : display_(env("DISPLAY")), authority_(env("XAUTHORITY"))
{
    ::setenv("DISPLAY", server.display.c_str(), 1);
    // An empty authority leaves XAUTHORITY as it was.
    if (!server.authority.empty()) ::setenv("XAUTHORITY", server.authority.c_str(), 1);
}

UseXServer::~UseXServer()
{
    restore("DISPLAY", display_);
    restore("XAUTHORITY", authority_);
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    return eventually(done, limit);
}

} // namespace qvtest
