// Calls the uninstall hook as an uninstaller does: loads the library by path, looks up
// both calls by name, warns first and only goes on when the user chose OK. Prints each
// call's result on a line of its own; exits 0 when the uninstall would go on, 1 when the
// user stopped it, 2 when the library or a call cannot be found.
#include "unhook/UninstallHook.h"

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path of libqvunhook.so>\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto initialize = reinterpret_cast<unhook::HookFunction>(dlsym(library, "UninstInitialize"));
    auto uninitialize =
        reinterpret_cast<unhook::HookFunction>(dlsym(library, "UninstUnInitialize"));
    if (initialize == nullptr || uninitialize == nullptr) {
        std::fprintf(stderr, "the library lacks UninstInitialize or UninstUnInitialize\n");
        return 2;
    }
    const int first = initialize(0, 0, 0);
    std::printf("UninstInitialize %d\n", first);
    std::fflush(stdout);
    if (first != 0) return 1;
    // Here an uninstaller removes the client.
    const int second = uninitialize(0, 0, 0);
    std::printf("UninstUnInitialize %d\n", second);
    return 0;
}
