#pragma once
// A small top-level window of its own X client that records what it receives: the keys
// typed into it, whether it has the focus, and requests to close. Tests of code that finds,
// places and types into other programs' windows point that code at it.
#include "testing/XServer.h"

#include <string>
#include <vector>

struct _XDisplay;

namespace qvtest {

class XTestWindow {
public:
    struct Options {
        std::string title;
        int x = 40, y = 40, width = 240, height = 120;
        bool netWmName = true;      // also set _NET_WM_NAME (UTF-8) beside WM_NAME
        bool deleteProtocol = true; // speaks WM_DELETE_WINDOW
        int strutTop = 0;           // > 0: a dock that reserves this many rows at the top
        std::string className{};    // WM_CLASS's class; none when empty
        long pid = 0;               // the process it says it belongs to; 0: this one
    };

    // Creates and maps the window, and waits until it shows.
    XTestWindow(const XServer& server, Options options);
    XTestWindow(const XServer& server, const std::string& title);
    ~XTestWindow();
    XTestWindow(const XTestWindow&) = delete;
    XTestWindow& operator=(const XTestWindow&) = delete;

    unsigned long id() const { return window_; }

    // The key presses received since the last call, as text: what each key typed, or
    // "<Name>" for a key that types no text or was pressed with Ctrl ("<C-c>") or Alt
    // ("<A-x>"); presses of modifier keys alone are left out.
    std::string takeText();
    // Every key event since the last call: "+name" for a press, "-name" for a release,
    // named by the key's first keysym ("+Shift_L +a -a -Shift_L").
    std::vector<std::string> takeKeyEvents();

    // Gives the window the keyboard focus and waits until it has it.
    void focus();
    bool hasFocus();
    bool closeRequested();
    void iconify();

private:
    void drain();

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    std::string text_;
    std::vector<std::string> events_;
    bool closeRequested_ = false;
};

} // namespace qvtest
