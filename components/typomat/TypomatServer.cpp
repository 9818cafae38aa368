// libtypomat.so's exports: the QVTypomat class and the Typomat type library.
#include "components/typomat/QVTypomat.h"
#include "platform/com/Server.h"

namespace typomat {

namespace {

// "Apartment" is COM's single-threaded apartment model: calls reach an object on the thread that
// created it, which matters because QVTypomat keeps its modifier and delay state without a lock.
constexpr com::ClassEntry kClasses[] = {
    com::coclass<QVTypomat>(CLSID_QVTypomat, "Typomat.QVTypomat.1", "QVTypomat Class", "Apartment",
                            com::VersionIndependent::ClsidAndCurVer, com::ClassTypeLib::Named),
};

constexpr com::InterfaceEntry kInterfaces[] = {{IQVTypomat::kIid, "IQVTypomat"}};

constexpr com::TypeLibraryEntry kTypeLibrary{LIBID_TYPOMATLib, "Typomat 1.0 Type Library", 1, 0, 0,
                                             kInterfaces};

// Keeps the address of kTypeLibrary, so that must have static storage.
constexpr com::ServerDescription kServer{kClasses, &kTypeLibrary};

} // namespace

} // namespace typomat

QV_COM_SERVER(typomat::kServer)
