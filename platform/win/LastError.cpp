/*
 * Keeps two separate error codes for each thread, both starting at 0; the getters read them
 * without clearing them.
 */
#include "platform/win/LastError.h"

namespace win {

namespace {
thread_local DWORD tLastError = 0;
thread_local int tWsaLastError = 0;
} // namespace

DWORD GetLastError()
{
    return tLastError;
}
void SetLastError(DWORD code)
{
    tLastError = code;
}
int WSAGetLastError()
{
    return tWsaLastError;
}
void WSASetLastError(int code)
{
    tWsaLastError = code;
}

} // namespace win
