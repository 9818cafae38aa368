#pragma once
// Who raises an error: the class (its registered ProgID becomes the error's source) and
// its interface (the GUID of errors whose texts are the library's string resources).
#include "platform/com/Guid.h"

namespace qvlink {

struct ObjectIdentity {
    com::CLSID clsid;
    com::IID iid;
};

} // namespace qvlink
