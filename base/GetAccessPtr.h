#pragma once
// The security attributes every named object of the library is created with.
#include "platform/ipc/SecurityAttributes.h"

namespace qvbase {

using SECURITY_ATTRIBUTES = ipc::SecurityAttributes;

// The process-wide record, built by the first call even when several threads make it at
// once. Its descriptor gives the objects to the user who runs the program and nobody
// else: a service and the console that stops it run as one user, and another local user
// must not be able to set a service's stop event or hold its singleton.
SECURITY_ATTRIBUTES* GetAccessPtr();

} // namespace qvbase
