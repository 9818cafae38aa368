#pragma once
// The process-wide table behind every drawing handle (device contexts, fonts, pens,
// brushes, bitmaps). It lives once in libqvgdi, so a handle made by one library is valid
// in every other library of the process. A handle is a positive 32-bit number; numbers
// are not reused until the counter wraps, so a stale handle is refused rather than
// silently naming a newer object.
#include "platform/gdi/Types.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace gdi {

enum class ObjectKind { DeviceContext, Font, Pen, Brush, Bitmap };

class GdiObject {
public:
    virtual ~GdiObject() = default;
    virtual ObjectKind kind() const = 0;
    // Called when the Qt application object goes: drop what needs it (fonts, painters).
    // True asks to leave the table (a context cannot outlive its surface).
    virtual bool releaseQtResources() { return false; }
};

class HandleTable {
public:
    static HandleTable& instance();

    // A new handle for the object. Permanent objects (the stock objects) refuse removal.
    HANDLE add(std::shared_ptr<GdiObject> object, bool permanent = false);
    std::shared_ptr<GdiObject> get(HANDLE handle) const;
    template <class T> std::shared_ptr<T> get(HANDLE handle) const
    {
        return std::dynamic_pointer_cast<T>(get(handle));
    }
    // False for an unknown or permanent handle.
    bool remove(HANDLE handle);
    bool isPermanent(HANDLE handle) const;
    std::size_t size() const;

private:
    HandleTable() = default;
    static void releaseQtResourcesOfAll();
    struct Entry {
        std::shared_ptr<GdiObject> object;
        bool permanent = false;
    };
    mutable std::mutex mutex_;
    std::unordered_map<HANDLE, Entry> entries_;
    HANDLE next_ = 0x100;
    bool releaseRegistered_ = false;
};

} // namespace gdi
