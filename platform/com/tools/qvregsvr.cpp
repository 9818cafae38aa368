// qvregsvr [-u] library...
// Registers (or with -u unregisters) the automation classes of each library by loading
// it and calling its DllRegisterServer (DllUnregisterServer). Exits non-zero when any
// library fails, after trying them all.
#include "platform/com/Types.h"

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using EntryPoint = com::HRESULT (*)();

// Exit code 2 sets a wrong command line apart from 1, a library that failed.
int usage()
{
    std::fprintf(stderr, "usage: qvregsvr [-u] library...\n");
    return 2;
}

bool process(const char* argument, bool unregister)
{
    char resolved[PATH_MAX];
    // An absolute path keeps dlopen from searching the library directories, which it does for a
    // name without a slash. A file that does not exist fails here.
    if (!::realpath(argument, resolved)) {
        std::fprintf(stderr, "qvregsvr: %s: %s\n", argument, std::strerror(errno));
        return false;
    }
    // RTLD_NOW reports unresolved symbols at load rather than in the middle of registering;
    // RTLD_LOCAL keeps one library's symbols from resolving another's.
    void* library = ::dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "qvregsvr: cannot load %s: %s\n", resolved, ::dlerror());
        return false;
    }
    const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    const auto entry = reinterpret_cast<EntryPoint>(::dlsym(library, name));
    bool ok = false;
    if (!entry) {
        std::fprintf(stderr, "qvregsvr: %s does not export %s\n", resolved, name);
    } else {
        const com::HRESULT hr = entry();
        // Any non-negative HRESULT counts as success, so S_FALSE does too.
        ok = win::SUCCEEDED(hr);
        if (!ok)
            std::fprintf(stderr, "qvregsvr: %s in %s failed: 0x%08X\n", name, resolved,
                         static_cast<unsigned>(hr));
        else
            std::printf("qvregsvr: %s %s\n", unregister ? "unregistered" : "registered", resolved);
    }
    ::dlclose(library);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    bool unregister = false;
    int first = 1;
    // The option is recognised in first place only; later on, "-u" is taken as a library path.
    if (first < argc && std::strcmp(argv[first], "-u") == 0) {
        unregister = true;
        ++first;
    }
    if (first >= argc) return usage();
    bool ok = true;
    // process() stands left of &&, so an earlier failure does not short-circuit the libraries that
    // follow.
    for (int i = first; i < argc; ++i)
        ok = process(argv[i], unregister) && ok;
    return ok ? 0 : 1;
}
