#pragma once
// Results of waits on named objects, with the platform's values.
#include "platform/win/Sync.h"

namespace ipc {

using win::INFINITE;
using win::WAIT_ABANDONED;
using win::WAIT_OBJECT_0;
constexpr win::DWORD WAIT_TIMEOUT = 258;
constexpr win::DWORD WAIT_FAILED = 0xFFFFFFFFu;

} // namespace ipc
