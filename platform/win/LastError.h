#pragma once
// The thread's last error, as the platform keeps it for every thread. It lives in
// libqvwin.so so that one value exists per thread however many deliverables are loaded.
#include "platform/win/Types.h"

namespace win {

DWORD GetLastError();
void SetLastError(DWORD code);
int WSAGetLastError();
void WSASetLastError(int code);

} // namespace win
