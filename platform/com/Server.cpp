/*
 * Looks up the class entry for a CLSID and passes the interface request to that entry's function,
 * and finds the absolute path of the module containing an address.
 */
#include "platform/com/Server.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

namespace com {

HRESULT serverGetClassObject(const ServerDescription& server, REFCLSID clsid, REFIID iid,
                             void** object)
{
    if (!object) return win::E_POINTER;
    *object = nullptr;
    for (const ClassEntry& entry : server.classes)
        if (entry.clsid == clsid) return entry.getClassObject(iid, object);
    return win::CLASS_E_CLASSNOTAVAILABLE;
}

std::string modulePath(const void* address)
{
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    // The loader may report a relative or symlinked path, so it is resolved here.
    if (!::realpath(info.dli_fname, resolved)) return {};
    return resolved;
}

} // namespace com
