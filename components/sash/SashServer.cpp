// libqvsash.so's exports: the QvSash control and its type library.
#include "components/sash/QvSash.h"
#include "platform/com/Server.h"

namespace sash {

namespace {

// The tests create the class by the ProgID without its version, QvSash_Control.QvSash, so that
// part of the string must stay.
constexpr com::ClassEntry kClasses[] = {
    com::coclass<QvSash>(CLSID_QvSash, "QvSash_Control.QvSash.1", "QvSash Control", "Apartment",
                         com::VersionIndependent::CurVer),
};

constexpr com::InterfaceEntry kInterfaces[] = {{_QvSash::kIid, "_QvSash"},
                                               {DIID___QvSash, "__QvSash"}};

constexpr com::TypeLibraryEntry kTypeLibrary{LIBID_QvSash_Control, "QvSash_Control", 1, 0, 0,
                                             kInterfaces};

// Takes the type library by address, so that table must live as long as this one.
constexpr com::ServerDescription kServer{kClasses, &kTypeLibrary};

} // namespace

} // namespace sash

QV_COM_SERVER(sash::kServer)
