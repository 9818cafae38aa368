#pragma once
// Results of waits on named objects, with the platform's values.
#include "platform/win/Errors.h"
#include "platform/win/Sync.h"

namespace ipc {

using win::INFINITE;
using win::WAIT_ABANDONED;
using win::WAIT_OBJECT_0;
using win::WAIT_TIMEOUT;
constexpr win::DWORD WAIT_FAILED = 0xFFFFFFFFu;

} // namespace ipc
