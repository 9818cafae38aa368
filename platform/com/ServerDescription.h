#pragma once
// What a library that serves automation classes declares once: its creatable classes
// (the object map, in registration order) and, optionally, its type library.
#include "platform/com/ClassFactory.h"

#include <span>
#include <string_view>

namespace com {

// What the version-independent ProgID key holds besides the friendly name: the class
// identifier, or a CurVer key naming the versioned ProgID (the class key then also gets
// an empty Programmable key).
enum class VersionIndependent { Clsid, CurVer };

struct ClassEntry {
    CLSID clsid;
    std::string_view progId; // "Library.Class.1"; the version-independent one drops ".1"
    std::string_view friendlyName;
    std::string_view threadingModel; // "Apartment", "both", ...
    VersionIndependent versionIndependent;
    HRESULT (*getClassObject)(REFIID iid, void** object);
};

template <class T>
constexpr ClassEntry coclass(const CLSID& clsid, std::string_view progId,
                             std::string_view friendlyName, std::string_view threadingModel,
                             VersionIndependent versionIndependent = VersionIndependent::Clsid)
{
    return {clsid,
            progId,
            friendlyName,
            threadingModel,
            versionIndependent,
            &ClassFactory<T>::getClassObject};
}

struct InterfaceEntry {
    IID iid;
    std::string_view name;
};

struct TypeLibraryEntry {
    GUID libid;
    std::string_view helpString;
    WORD majorVersion;
    WORD minorVersion;
    LCID lcid;
    std::span<const InterfaceEntry> interfaces;
};

struct ServerDescription {
    std::span<const ClassEntry> classes;
    const TypeLibraryEntry* typeLibrary = nullptr;
};

} // namespace com
