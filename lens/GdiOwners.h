#pragma once
// Owners of drawing handles: each deletes, releases or deselects what it holds when it
// goes, so no path through the drawing code leaks a handle or leaves an object selected.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/WindowDC.h"

#include <utility>

class QWidget;

namespace lens {

// A device context made with CreateCompatibleDC.
class OwnedDC {
public:
    OwnedDC() = default;
    explicit OwnedDC(gdi::HDC dc) : dc_(dc) {}
    ~OwnedDC() { reset(); }
    OwnedDC(OwnedDC&& other) noexcept : dc_(std::exchange(other.dc_, 0)) {}
    OwnedDC& operator=(OwnedDC&& other) noexcept
    {
        if (this != &other) {
            reset();
            dc_ = std::exchange(other.dc_, 0);
        }
        return *this;
    }
    gdi::HDC get() const { return dc_; }
    void reset()
    {
        if (dc_) gdi::DeleteDC(dc_);
        dc_ = 0;
    }

private:
    gdi::HDC dc_ = 0;
};

// A font, pen, brush or bitmap made by the caller.
class OwnedObject {
public:
    OwnedObject() = default;
    explicit OwnedObject(gdi::HGDIOBJ object) : object_(object) {}
    ~OwnedObject() { reset(); }
    OwnedObject(OwnedObject&& other) noexcept : object_(std::exchange(other.object_, 0)) {}
    OwnedObject& operator=(OwnedObject&& other) noexcept
    {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, 0);
        }
        return *this;
    }
    gdi::HGDIOBJ get() const { return object_; }
    explicit operator bool() const { return object_ != 0; }
    void reset()
    {
        if (object_) gdi::DeleteObject(object_);
        object_ = 0;
    }

private:
    gdi::HGDIOBJ object_ = 0;
};

// A window's context from GetDC, released on exit.
class WindowDCLease {
public:
    explicit WindowDCLease(QWidget* widget) : widget_(widget), dc_(gdi::GetDC(widget)) {}
    ~WindowDCLease() { gdi::ReleaseDC(widget_, dc_); }
    WindowDCLease(const WindowDCLease&) = delete;
    WindowDCLease& operator=(const WindowDCLease&) = delete;
    gdi::HDC get() const { return dc_; }

private:
    QWidget* widget_;
    gdi::HDC dc_;
};

// An object selected into a context for a scope; the previous one goes back on exit.
class SelectionScope {
public:
    SelectionScope(gdi::HDC dc, gdi::HGDIOBJ object)
        : dc_(dc), previous_(gdi::SelectObject(dc, object))
    {
    }
    ~SelectionScope()
    {
        if (previous_) gdi::SelectObject(dc_, previous_);
    }
    SelectionScope(const SelectionScope&) = delete;
    SelectionScope& operator=(const SelectionScope&) = delete;

private:
    gdi::HDC dc_;
    gdi::HGDIOBJ previous_;
};

} // namespace lens
