// Compiled by the test platform_win.ByNameCallsRefused, never linked: a source that includes
// ByNameCallsRefused.h and calls the system with a whole name does not compile.
#include "platform/win/ByNameCallsRefused.h"

int probe(const char* name)
{
    struct stat info {};
    int result = ::fstat(0, &info);
#ifdef QV_PROBE_CALL
    result += QV_PROBE_CALL;
#endif
    (void)name;
    return result;
}
