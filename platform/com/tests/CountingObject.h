#pragma once
// An object that tells its reference count, for tests of who AddRefs and Releases.
#include "platform/com/Object.h"

namespace qvtest {

class CountingObject : public com::Object<CountingObject, com::IUnknown> {
public:
    // The count after one more AddRef and Release, i.e. the current count.
    com::ULONG refs()
    {
        AddRef();
        return Release();
    }
};

} // namespace qvtest
