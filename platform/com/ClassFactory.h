#pragma once
// IClassFactory and the standard factory: a new object per CreateInstance, no
// aggregation. The factory itself counts as a live object of its library, and
// LockServer(TRUE) keeps the library loaded until the matching LockServer(FALSE).
#include "platform/com/Object.h"

#include <exception>
#include <new>

namespace com {

struct IClassFactory : IUnknown {
    static constexpr IID kIid = makeGuid("{00000001-0000-0000-C000-000000000046}");
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

inline constexpr IID IID_IClassFactory = IClassFactory::kIid;

// A new T (default-constructed) asked for `iid`.
template <class T> HRESULT newInstance(REFIID iid, void** object)
{
    if (!object) return win::E_POINTER;
    *object = nullptr;
    try {
        return makeObject<T>()->QueryInterface(iid, object);
    } catch (const std::bad_alloc&) {
        return win::E_OUTOFMEMORY;
    } catch (...) {
        return win::E_FAIL;
    }
}

template <class T> class ClassFactory final : public Object<ClassFactory<T>, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object) return win::E_POINTER;
        *object = nullptr;
        if (outer) return win::CLASS_E_NOAGGREGATION;
        return newInstance<T>(iid, object);
    }
    HRESULT LockServer(BOOL lock) override
    {
        if (lock)
            thisModule().lock();
        else
            thisModule().unlock();
        return win::S_OK;
    }

    // What DllGetClassObject hands out for T's class identifier.
    static HRESULT getClassObject(REFIID iid, void** object)
    {
        return newInstance<ClassFactory>(iid, object);
    }
};

} // namespace com
