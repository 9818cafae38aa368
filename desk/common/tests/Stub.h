#pragma once
// The members of the desk's stubs of QvLink's objects: each answers E_NOTIMPL, so that a
// fake overrides only what its tests use and the interfaces can grow without it.
#include "platform/win/HResult.h"

// A member with its parameter types.
#define QV_STUB(Member, ...)                                                                       \
    HRESULT Member(__VA_ARGS__) override                                                           \
    {                                                                                              \
        return win::E_NOTIMPL;                                                                     \
    }
// A property's get_ and put_ members.
#define QV_STUB_PROPERTY(Name, Type) QV_STUB(get_##Name, Type*) QV_STUB(put_##Name, Type)
