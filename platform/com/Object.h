#pragma once
// Base class of the automation objects: an atomic reference count, QueryInterface over
// the listed interfaces, the module lock, and IDispatch from a dispatch table.
//
//   class CReportPage : public com::Object<CReportPage, IReportPage,
//                                          com::SupportErrorInfoFor<IReportPage>> { ... };
//   com::ComPtr<CReportPage> page = com::makeObject<CReportPage>(args...);
//
// QueryInterface answers IUnknown (always the first interface's, so identity holds),
// IDispatch (the first listed interface that derives from it) and each listed
// interface's kIid. When an interface derives from IDispatch, Invoke and GetIDsOfNames
// come from the dispatch table of the class itself if it declares one, else from the
// table of that first dispatch interface.
#include "platform/com/DispatchTable.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Module.h"

#include <atomic>
#include <type_traits>
#include <utility>

namespace com {

namespace detail {

template <class... Is> struct FirstDispatch {
    using type = void;
};
template <class I, class... Rest> struct FirstDispatch<I, Rest...> {
    using type = std::conditional_t<std::is_base_of_v<IDispatch, I>, I,
                                    typename FirstDispatch<Rest...>::type>;
};

template <class Derived, class Dual, class... Is> class ObjectBases : public Is... {
};

template <class Derived, class Dual, class... Is>
requires(!std::is_void_v<Dual>) class ObjectBases<Derived, Dual, Is...> : public Is... {
public:
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count) return win::E_POINTER;
        *count = 0;
        return win::S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info) *info = nullptr;
        return win::DISP_E_BADINDEX;
    }
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return dispatchGetIDsOfNames(table(), iid, names, count, ids);
    }
    HRESULT Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override
    {
        return dispatchInvoke(table(), target(), id, iid, flags, params, result, exception,
                              argError);
    }

private:
    // Resolved inside member functions, where Derived is complete.
    static DispatchTable table()
    {
        if constexpr (HasDispatchTable<Derived>)
            return dispatchTableOf<Derived>;
        else
            return dispatchTableOf<Dual>;
    }
    void* target()
    {
        Derived* self = static_cast<Derived*>(this);
        if constexpr (HasDispatchTable<Derived>)
            return self;
        else
            return static_cast<Dual*>(self);
    }
};

} // namespace detail

template <class Derived, class First, class... Rest>
class Object
    : public detail::ObjectBases<Derived, typename detail::FirstDispatch<First, Rest...>::type,
                                 First, Rest...> {
    using Dual = typename detail::FirstDispatch<First, Rest...>::type;

public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return win::E_POINTER;
        *object = nullptr;
        void* found = nullptr;
        if (iid == IID_IUnknown) {
            found = static_cast<IUnknown*>(static_cast<First*>(this));
        } else if constexpr (!std::is_void_v<Dual>) {
            if (iid == IID_IDispatch) found = static_cast<IDispatch*>(static_cast<Dual*>(this));
        }
        if (!found) found = lookup<First, Rest...>(iid);
        if (!found) return win::E_NOINTERFACE;
        AddRef();
        *object = found;
        return win::S_OK;
    }
    ULONG AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
    ULONG Release() override
    {
        const ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

protected:
    Object() { thisModule().lock(); }
    virtual ~Object() { thisModule().unlock(); }

private:
    template <class I, class... More> void* lookup(REFIID iid)
    {
        if (iid == I::kIid) return static_cast<I*>(this);
        if constexpr (sizeof...(More) > 0)
            return lookup<More...>(iid);
        else
            return nullptr;
    }

    std::atomic<ULONG> refs_{0};
};

// A new object with one reference, held by the returned pointer.
template <class T, class... A> ComPtr<T> makeObject(A&&... args)
{
    return ComPtr<T>(new T(std::forward<A>(args)...));
}

// ISupportErrorInfo answering S_OK for the listed interfaces and S_FALSE for others.
template <class... Is> struct SupportErrorInfoFor : ISupportErrorInfo {
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return ((iid == Is::kIid) || ...) ? win::S_OK : win::S_FALSE;
    }
};

} // namespace com
