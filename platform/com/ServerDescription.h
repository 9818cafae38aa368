#pragma once
// What a library that serves automation classes declares once: its creatable classes
// (the object map, in registration order) and, optionally, its type library.
#include "platform/com/ClassFactory.h"

#include <span>
#include <string_view>

namespace com {

// What the version-independent ProgID key holds besides the friendly name: the class
// identifier, a CurVer key naming the versioned ProgID, or both (with a CurVer key the
// class key also gets an empty Programmable key).
enum class VersionIndependent { Clsid, CurVer, ClsidAndCurVer };

// Whether the class key names the library's type library in a TypeLib key.
enum class ClassTypeLib { Omitted, Named };

struct ClassEntry {
    CLSID clsid;
    std::string_view progId; // "Library.Class.1"; the version-independent one drops ".1"
    std::string_view friendlyName;
    std::string_view threadingModel; // "Apartment", "both", ...
    VersionIndependent versionIndependent;
    ClassTypeLib typeLib;
    HRESULT (*getClassObject)(REFIID iid, void** object);
};

template <class T>
constexpr ClassEntry coclass(const CLSID& clsid, std::string_view progId,
                             std::string_view friendlyName, std::string_view threadingModel,
                             VersionIndependent versionIndependent = VersionIndependent::Clsid,
                             ClassTypeLib typeLib = ClassTypeLib::Omitted)
{
    return {clsid,
            progId,
            friendlyName,
            threadingModel,
            versionIndependent,
            typeLib,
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
