#pragma once
// Creating objects of registered classes. The class's library is found under
// HKCR\CLSID\{clsid}\InprocServer32 (default value: its absolute path), loaded with dlopen
// into one process-wide table, and asked for the class factory through its exported
// DllGetClassObject. Libraries stay loaded until CoFreeUnusedLibraries finds that their
// DllCanUnloadNow answers S_OK.
//
// Errors as the platform's: REGDB_E_CLASSNOTREG (no such class, or no library path),
// REGDB_E_READREGDB (the registry could not be read), CO_E_DLLNOTFOUND (the library
// does not load), CO_E_ERRORINDLL (it exports no DllGetClassObject), and whatever the
// library's factory answers (CLASS_E_CLASSNOTAVAILABLE, E_NOINTERFACE, ...).
#include "platform/com/ComPtr.h"
#include "platform/com/Types.h"

namespace com {

HRESULT CoGetClassObject(REFCLSID clsid, REFIID iid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, REFIID iid, void** object);

template <class I> HRESULT CoCreateInstance(REFCLSID clsid, ComPtr<I>& object)
{
    return CoCreateInstance(clsid, uuidof<I>(), object.outVoid());
}

// Unloads every loaded library whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// The address of `symbol` in the library loaded for the class (a host's hook into it);
// null when the class's library is not loaded or exports no such symbol.
void* LoadedClassSymbol(REFCLSID clsid, const char* symbol);

// HKCR\<ProgID>\CLSID, following CurVer for a version-independent ProgID.
// CO_E_CLASSSTRING when the ProgID is not registered (or is no valid key name).
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// HKCR\CLSID\{clsid}\ProgID as a new BSTR; REGDB_E_CLASSNOTREG when there is none.
HRESULT ProgIDFromCLSID(REFCLSID clsid, BSTR* progId);

} // namespace com
