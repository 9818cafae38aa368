#pragma once
// The gateway's side of a Handle: the object in it, and a handle made of an object. Included
// only by desk/server's sources and by tests, after the type library, since taking the object
// out needs its interface whole.
#include "desk/server/Handle.h"

namespace desk {

struct HandleAccess {
    template <class Object> [[nodiscard]] static Object* objectIn(const Handle<Object>& handle)
    {
        // The handle holds the object as the interface it was made of, seen as IUnknown.
        return static_cast<Object*>(handle.object_.get());
    }
    template <class Object> [[nodiscard]] static Handle<Object> handleOf(Object* object)
    {
        Handle<Object> handle;
        handle.object_ = com::ComPtr<com::IUnknown>(static_cast<com::IUnknown*>(object));
        return handle;
    }
};

template <class Object> [[nodiscard]] Object* objectIn(const Handle<Object>& handle)
{
    return HandleAccess::objectIn(handle);
}
template <class Object> [[nodiscard]] Handle<Object> handleOf(Object* object)
{
    return HandleAccess::handleOf(object);
}
template <class Object> [[nodiscard]] Handle<Object> handleOf(const com::ComPtr<Object>& object)
{
    return HandleAccess::handleOf(object.get());
}

} // namespace desk
