// Compiled by the tests platform_win.ByNameCall*, never linked: a source that includes
// ByNameCallsRefused.h and calls the system with a whole name, or opens a file stream, does
// not compile; with QV_BY_NAME_CALLS_ALLOWED (a named row of the build) it does.
#include "platform/win/ByNameCallsRefused.h"

int probe(const char* name)
{
    struct stat info {};
    int result = ::fstat(0, &info);
#ifdef QV_PROBE_CALL
    result += QV_PROBE_CALL;
#endif
    // Named here, not by the command line: a name the command line defines is taken as
    // given before the refusal, which lets it through.
#if defined(QV_PROBE_IFSTREAM)
    std::ifstream stream(name);
    result += stream ? 1 : 0;
#elif defined(QV_PROBE_OFSTREAM)
    std::ofstream stream(name);
    result += stream ? 1 : 0;
#elif defined(QV_PROBE_FSTREAM)
    std::fstream stream(name);
    result += stream ? 1 : 0;
#endif
    (void)name;
    return result;
}
