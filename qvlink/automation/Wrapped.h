#pragma once
// What a wrapper object holds of the client library: the wrapped object and, for objects
// whose members call the server, the logon session.
//
// The session is counted: the Client that logged on and every object bound to the
// session hold it, and the logon connection closes when the last of them lets go.
//
// The wrapped object is held one of two ways. An object the wrapper owns (fetched for it,
// or made new by a Create member) is deleted with the wrapper, or when it is bound to
// another, exactly once. An element of a parent's cached page is not owned: the wrapper
// holds a counted reference to the page and works on the element itself, so a change
// through it is the parent's, and a refresh of the parent's list or the parent's release
// leaves it valid.
#include "qvlink/core/session/CQuivClient.h"

#include <memory>

namespace qvlink {

using SessionRef = std::shared_ptr<CQuivClient>;

template <class T> class Wrapped {
public:
    bool bound() const { return object_ != nullptr; }
    bool owns() const { return owns_; }
    T* get() const { return object_.get(); }
    T* operator->() const { return object_.get(); }

    void bindOwned(std::unique_ptr<T> object)
    {
        object_ = std::move(object);
        owns_ = object_ != nullptr;
    }
    // `element` as its page holds it (see PagedList::currentShared).
    void bindElement(std::shared_ptr<T> element)
    {
        object_ = std::move(element);
        owns_ = false;
    }
    void unbind()
    {
        object_.reset();
        owns_ = false;
    }

private:
    std::shared_ptr<T> object_;
    bool owns_ = false;
};

} // namespace qvlink
