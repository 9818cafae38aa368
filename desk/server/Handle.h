#pragma once
// A QvLink object a window holds without reaching its members: a report version it shows, a
// template it edits. Only desk/server takes the object out of its handle (HandleAccess.h),
// so a window hands it back to the gateway for every call. The object's interface is named
// by a forward declaration alone (Handles.h), which is why a window cannot call it.
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

namespace desk {

struct HandleAccess;

template <class Object> class Handle {
public:
    Handle() = default;
    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(object_); }
    // Two handles are equal when they hold the same object.
    friend bool operator==(const Handle&, const Handle&) = default;
    void reset() { object_.reset(); }

private:
    friend struct HandleAccess;
    com::ComPtr<com::IUnknown> object_;
};

} // namespace desk
