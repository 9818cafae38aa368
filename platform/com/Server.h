#pragma once
// The four exports of a library that serves automation classes, declared once:
//
//   constexpr com::ClassEntry kClasses[] = {
//       com::coclass<CClient>(CLSID_Client, "QVBASE.Client.1", "Client Class", "Apartment",
//                             com::VersionIndependent::CurVer), ...};
//   QV_COM_SERVER((com::ServerDescription{kClasses, &kTypeLibrary}))
//
// DllGetClassObject hands out the standard factory of a listed class
// (CLASS_E_CLASSNOTAVAILABLE for others), DllCanUnloadNow answers S_OK only while the
// library's lock count is 0, DllRegisterServer registers the listed classes and the
// type library with the library's own absolute path, DllUnregisterServer removes them.
#include "platform/com/Module.h"
#include "platform/com/Registration.h"
#include "platform/com/ServerDescription.h"

#include <string>

namespace com {

HRESULT serverGetClassObject(const ServerDescription& server, REFCLSID clsid, REFIID iid,
                             void** object);
// The absolute path of the shared object that contains `address`; empty if unknown.
std::string modulePath(const void* address);

} // namespace com

#define QV_COM_EXPORT extern "C" __attribute__((visibility("default")))

#define QV_COM_SERVER(description)                                                                 \
    QV_COM_EXPORT ::com::HRESULT DllGetClassObject(const ::com::CLSID& clsid,                      \
                                                   const ::com::IID& iid, void** object)           \
    {                                                                                              \
        return ::com::serverGetClassObject(description, clsid, iid, object);                       \
    }                                                                                              \
    QV_COM_EXPORT ::com::HRESULT DllCanUnloadNow()                                                 \
    {                                                                                              \
        return ::com::thisModule().lockCount() == 0 ? ::win::S_OK : ::win::S_FALSE;                \
    }                                                                                              \
    QV_COM_EXPORT ::com::HRESULT DllRegisterServer()                                               \
    {                                                                                              \
        return ::com::registerServer(description, ::com::modulePath(&::com::thisModule()));        \
    }                                                                                              \
    QV_COM_EXPORT ::com::HRESULT DllUnregisterServer()                                             \
    {                                                                                              \
        return ::com::unregisterServer(description);                                               \
    }
