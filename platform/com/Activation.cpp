/*
 * Turns a class identifier into a live object. The registry gives the path of the class's library,
 * a table shared by the whole process gives its entry points, loading the library on first use,
 * and the library's own factory then makes the object. The registry is read before the lock is
 * taken; the table is searched and changed only under it. Translating between ProgIDs and CLSIDs
 * needs registry reads alone and leaves the table untouched.
 */
#include "platform/com/Activation.h"

#include "platform/com/Bstr.h"
#include "platform/com/ClassFactory.h"
#include "platform/win/CodePage.h"
#include "platform/win/Registry.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace com {

namespace {

using GetClassObjectFn = HRESULT (*)(const CLSID&, const IID&, void**);
using CanUnloadNowFn = HRESULT (*)();

struct LoadedLibrary {
    void* handle = nullptr;
    GetClassObjectFn getClassObject = nullptr;
    // May stay null, as the export is optional; CoFreeUnusedLibraries then keeps the library
    // loaded.
    CanUnloadNowFn canUnloadNow = nullptr;
};

// The loaded automation libraries of the process, by registered path. Recursive: a
// library's DllGetClassObject may itself create objects of another library.
std::recursive_mutex& libraryLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// Callers hold libraryLock() for as long as they use the table or a pointer into it.
std::map<std::string, LoadedLibrary>& libraries()
{
    static std::map<std::string, LoadedLibrary> table;
    return table;
}

// `missing` is the answer when the key or its value is not found, so each caller chooses its own
// error; other registry failures become REGDB_E_READREGDB.
HRESULT readDefault(const std::string& subKey, std::string& value, HRESULT missing)
{
    win::RegKey key;
    win::LONG rc = key.open(win::HKEY_CLASSES_ROOT, subKey);
    if (rc == win::ERROR_SUCCESS) rc = key.getString("", value);
    if (rc == win::ERROR_SUCCESS) return win::S_OK;
    return rc == win::ERROR_FILE_NOT_FOUND ? missing : win::REGDB_E_READREGDB;
}

// The registered path of the class's library.
HRESULT classLibraryPath(REFCLSID clsid, std::string& path)
{
    const HRESULT hr = readDefault("CLSID\\" + guidToString(clsid) + "\\InprocServer32", path,
                                   win::REGDB_E_CLASSNOTREG);
    if (win::FAILED(hr)) return hr;
    // An empty path counts as no registration, so dlopen is not given an empty name.
    return path.empty() ? win::REGDB_E_CLASSNOTREG : win::S_OK;
}

// The caller holds libraryLock(). Failures are not remembered: the next request for the path tries
// again.
HRESULT loadLibrary(const std::string& path, LoadedLibrary*& loaded)
{
    auto& table = libraries();
    auto found = table.find(path);
    if (found == table.end()) {
        // RTLD_NOW makes a library with unresolved functions fail here instead of in the middle of
        // a later call; RTLD_LOCAL keeps its symbols from resolving those of libraries loaded
        // later.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return win::CO_E_DLLNOTFOUND;
        LoadedLibrary library;
        library.handle = handle;
        library.getClassObject =
            reinterpret_cast<GetClassObjectFn>(::dlsym(handle, "DllGetClassObject"));
        library.canUnloadNow = reinterpret_cast<CanUnloadNowFn>(::dlsym(handle, "DllCanUnloadNow"));
        if (!library.getClassObject) {
            ::dlclose(handle);
            return win::CO_E_ERRORINDLL;
        }
        found = table.emplace(path, library).first;
    }
    // Map entries do not move, so this pointer survives a nested load that adds another library.
    loaded = &found->second;
    return win::S_OK;
}

} // namespace

HRESULT CoGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object) return win::E_POINTER;
    *object = nullptr;
    std::string path;
    if (const HRESULT hr = classLibraryPath(clsid, path); win::FAILED(hr)) return hr;

    // Held until DllGetClassObject has returned, so another thread cannot unload the library
    // between the lookup and the call.
    std::lock_guard guard(libraryLock());
    LoadedLibrary* library = nullptr;
    const HRESULT loaded = loadLibrary(path, library);
    if (win::FAILED(loaded)) return loaded;
    return library->getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object) return win::E_POINTER;
    *object = nullptr;
    ComPtr<IClassFactory> factory;
    const HRESULT hr = CoGetClassObject(clsid, IID_IClassFactory, factory.outVoid());
    if (win::FAILED(hr)) return hr;
    // The lock is no longer held here; the factory reference is released on return.
    return factory->CreateInstance(nullptr, iid, object);
}

void CoFreeUnusedLibraries()
{
    std::lock_guard guard(libraryLock());
    auto& table = libraries();
    for (auto it = table.begin(); it != table.end();) {
        const LoadedLibrary& library = it->second;
        if (library.canUnloadNow && library.canUnloadNow() == win::S_OK) {
            ::dlclose(library.handle);
            // `library` refers into the erased entry, so it must not be used after this.
            it = table.erase(it);
        } else {
            ++it;
        }
    }
}

// The address is good only while the library stays loaded. Asking never loads it.
void* LoadedClassSymbol(REFCLSID clsid, const char* symbol)
{
    std::string path;
    if (win::FAILED(classLibraryPath(clsid, path))) return nullptr;
    std::lock_guard guard(libraryLock());
    const auto found = libraries().find(path);
    return found == libraries().end() ? nullptr : ::dlsym(found->second.handle, symbol);
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid)
{
    if (!progId || !clsid) return win::E_INVALIDARG;
    *clsid = GUID_NULL;
    std::string name = win::utf16ToAnsi(progId);
    // A ProgID is one key name: anything that would reach another key is refused.
    // CurVer is followed a few times at most, so a loop of CurVer keys ends.
    for (int hops = 0; hops < 4; ++hops) {
        // Checked on every round, because a name read from CurVer needs the same test as the
        // caller's.
        if (name.empty() || name.find('\\') != std::string::npos) return win::CO_E_CLASSSTRING;
        std::string text;
        HRESULT hr = readDefault(name + "\\CLSID", text, win::CO_E_CLASSSTRING);
        // A CLSID value that is present but does not parse ends the search; CurVer is not tried.
        if (win::SUCCEEDED(hr))
            return guidFromString(std::string_view(text), *clsid) ? win::S_OK
                                                                  : win::CO_E_CLASSSTRING;
        if (hr != win::CO_E_CLASSSTRING) return hr;
        // If A has no CLSID but its CurVer says A.2, the next round reads A.2\CLSID.
        hr = readDefault(name + "\\CurVer", text, win::CO_E_CLASSSTRING);
        if (win::FAILED(hr)) return hr;
        name = text;
    }
    // Four names were tried and none had a CLSID.
    return win::CO_E_CLASSSTRING;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, BSTR* progId)
{
    if (!progId) return win::E_INVALIDARG;
    *progId = nullptr;
    std::string text;
    const HRESULT hr =
        readDefault("CLSID\\" + guidToString(clsid) + "\\ProgID", text, win::REGDB_E_CLASSNOTREG);
    if (win::FAILED(hr)) return hr;
    *progId = Bstr::fromAnsi(text).detach();
    return win::S_OK;
}

} // namespace com
