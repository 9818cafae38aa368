// libqvlens.so's exports: the QvLens control and its type library.
#include "lens/CQvLensCtrl.h"

#include "platform/com/Server.h"

namespace lens {

namespace {

constexpr com::ClassEntry kClasses[] = {
    com::coclass<CQvLensCtrl>(CLSID_QvLens, kQvLensProgId, "QvLens Control", "Apartment",
                              com::VersionIndependent::CurVer),
};

constexpr com::InterfaceEntry kInterfaces[] = {{_DQvLens::kIid, "_DQvLens"},
                                               {DIID__DQvLensEvents, "_DQvLensEvents"}};

constexpr com::TypeLibraryEntry kTypeLibrary{LIBID_QvLensLib, "QvLensLib", 1, 0, 0, kInterfaces};

// Points at the type library entry, which in turn refers to the interface table. Being constexpr
// at namespace scope, the tables have static storage, so those references stay valid for as long
// as the library is loaded.
constexpr com::ServerDescription kServer{kClasses, &kTypeLibrary};

} // namespace

} // namespace lens

QV_COM_SERVER(lens::kServer)
