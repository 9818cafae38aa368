// The library's one creatable class and its type library, exported as every
// deliverable exports its classes.
#include "components/postrix/QVEmail.h"

#include "platform/com/Server.h"

namespace postrix {

namespace {

constexpr com::ClassEntry kClasses[] = {
    com::coclass<QVEmail>(CLSID_QVEmail, "Postrix.QVEmail.1", "QVEmail Class", "Apartment",
                          com::VersionIndependent::ClsidAndCurVer, com::ClassTypeLib::Named),
};

constexpr com::InterfaceEntry kInterfaces[] = {
    {IQVEmail::kIid, "IQVEmail"},
};

constexpr com::TypeLibraryEntry kTypeLibrary{LIBID_POSTRIXLib, "Postrix 1.0 Type Library", 1, 0, 0,
                                             kInterfaces};

constexpr com::ServerDescription kServer{kClasses, &kTypeLibrary};

} // namespace

} // namespace postrix

QV_COM_SERVER(postrix::kServer)
