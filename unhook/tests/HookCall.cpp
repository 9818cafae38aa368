// Loads the uninstall hook by path and makes one of its two calls, as an uninstaller's
// process would; prints the call's name and result. Exits 0 once the call returned, 2 when
// the library or the call cannot be found.
#include "unhook/UninstallHook.h"

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <path of libqvunhook.so> <call>\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    auto call = library ? reinterpret_cast<unhook::HookFunction>(dlsym(library, argv[2])) : nullptr;
    if (call == nullptr) {
        std::fprintf(stderr, "%s cannot be called\n", argv[2]);
        return 2;
    }
    std::printf("%s %d\n", argv[2], call(0, 0, 0));
    return 0;
}
