/*
 * Writes and removes the registry entries through which a library's classes are found.
 * registerServer queues the keys of the classes, then those of the type library, in one
 * transaction and commits it at the end. unregisterServer collects the key names first and queues
 * deletions just for those that exist. Both derive the names from the same ServerDescription, so a
 * class has to be unregistered with the ids it was registered with.
 */
#include "platform/com/Registration.h"

#include "platform/win/Registry.h"

#include <cstdio>
#include <set>

namespace com {

namespace {

std::string clsidKey(const CLSID& clsid)
{
    return "CLSID\\" + guidToString(clsid);
}

bool keyExists(std::string_view subKey)
{
    win::RegKey key;
    return key.open(win::HKEY_CLASSES_ROOT, subKey) == win::ERROR_SUCCESS;
}

HRESULT commit(win::RegTransaction& transaction)
{
    const win::LONG rc = transaction.commit();
    return rc == win::ERROR_SUCCESS ? win::S_OK
                                    : win::HRESULT_FROM_WIN32(static_cast<win::DWORD>(rc));
}

void addClass(win::RegTransaction& t, const ClassEntry& entry, std::string_view libraryPath,
              const TypeLibraryEntry* library)
{
    const std::string clsid = guidToString(entry.clsid);
    const std::string progId(entry.progId);
    const std::string independent = versionIndependentProgId(entry.progId);
    // False for classes that point straight to their CLSID; these get neither a CurVer nor a
    // Programmable key.
    const bool curVer = entry.versionIndependent != VersionIndependent::Clsid;

    t.setString(progId, "", entry.friendlyName);
    t.setString(progId + "\\CLSID", "", clsid);
    // A ProgID without a version number is its own independent form, and its key is already
    // written above.
    if (independent != progId) {
        t.setString(independent, "", entry.friendlyName);
        // Clsid writes just the CLSID subkey, CurVer just the CurVer subkey, and another value
        // writes both.
        if (entry.versionIndependent != VersionIndependent::CurVer)
            t.setString(independent + "\\CLSID", "", clsid);
        if (curVer) t.setString(independent + "\\CurVer", "", progId);
    }

    const std::string key = clsidKey(entry.clsid);
    // Queued ahead of the writes below so that subkeys left by an earlier registration go away
    // while the new ones stay.
    t.deleteTree(key);
    t.setString(key, "", entry.friendlyName);
    t.setString(key + "\\ProgID", "", progId);
    t.setString(key + "\\VersionIndependentProgID", "", independent);
    if (curVer) t.createKey(key + "\\Programmable");
    t.setString(key + "\\InprocServer32", "", libraryPath);
    t.setString(key + "\\InprocServer32", "ThreadingModel", entry.threadingModel);
    if (entry.typeLib == ClassTypeLib::Named && library)
        t.setString(key + "\\TypeLib", "", guidToString(library->libid));
}

void addTypeLibrary(win::RegTransaction& t, const TypeLibraryEntry& library,
                    std::string_view libraryPath)
{
    const std::string libid = guidToString(library.libid);
    char version[32];
    std::snprintf(version, sizeof version, "%u.%u", unsigned{library.majorVersion},
                  unsigned{library.minorVersion});
    char locale[16];
    // The locale is in hexadecimal without prefix or padding, so 1033 becomes "409", while the
    // version numbers above are decimal.
    std::snprintf(locale, sizeof locale, "%x", static_cast<unsigned>(library.lcid));
    const std::string key = "TypeLib\\" + libid + "\\" + version;
    const std::string path(libraryPath);
    const std::size_t slash = path.find_last_of('/');

    t.setString(key, "", library.helpString);
    t.setString(key + "\\FLAGS", "", "0");
    t.setString(key + "\\" + locale + "\\linux", "", path);
    // The help directory is the library's own: "/opt/app/libx.so" gives "/opt/app", and a library
    // directly under the root gives an empty string.
    t.setString(key + "\\HELPDIR", "", slash == std::string::npos ? "" : path.substr(0, slash));
    for (const InterfaceEntry& entry : library.interfaces) {
        const std::string interfaceKey = "Interface\\" + guidToString(entry.iid);
        t.setString(interfaceKey, "", entry.name);
        t.setString(interfaceKey + "\\TypeLib", "", libid);
        t.setString(interfaceKey + "\\TypeLib", "Version", version);
    }
}

} // namespace

std::string versionIndependentProgId(std::string_view progId)
{
    // Cuts at the last dot only when digits alone follow it. "Lib.Class.12" becomes "Lib.Class",
    // whereas "Lib.Class" and "Lib.Class." come back unchanged.
    const std::size_t dot = progId.find_last_of('.');
    if (dot == std::string_view::npos || dot + 1 == progId.size()) return std::string(progId);
    for (std::size_t i = dot + 1; i < progId.size(); ++i)
        if (progId[i] < '0' || progId[i] > '9') return std::string(progId);
    return std::string(progId.substr(0, dot));
}

HRESULT registerServer(const ServerDescription& server, std::string_view libraryPath)
{
    // The path is stored as given, and a relative one would depend on the working directory of
    // whichever process reads it.
    if (libraryPath.empty() || libraryPath.front() != '/') return win::E_INVALIDARG;
    win::RegTransaction transaction(win::HKEY_CLASSES_ROOT);
    for (const ClassEntry& entry : server.classes)
        addClass(transaction, entry, libraryPath, server.typeLibrary);
    if (server.typeLibrary) addTypeLibrary(transaction, *server.typeLibrary, libraryPath);
    return commit(transaction);
}

HRESULT unregisterServer(const ServerDescription& server)
{
    // A set, because an unversioned ProgID equals its independent form and two versions of a class
    // share one; a key must be queued once.
    std::set<std::string> keys;
    for (const ClassEntry& entry : server.classes) {
        keys.insert(std::string(entry.progId));
        keys.insert(versionIndependentProgId(entry.progId));
        keys.insert(clsidKey(entry.clsid));
    }
    win::RegTransaction transaction(win::HKEY_CLASSES_ROOT);
    bool any = false;
    for (const std::string& key : keys) {
        if (!keyExists(key)) continue;
        transaction.deleteTree(key);
        any = true;
    }
    // With no key found there is nothing to commit, and unregistering a second time succeeds.
    return any ? commit(transaction) : win::S_OK;
}

} // namespace com
