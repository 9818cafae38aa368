#pragma once
// Self-registration of a library's classes under HKEY_CLASSES_ROOT:
//
//   <ProgID>                     (default) friendly name
//     CLSID                      (default) {clsid}
//   <version-independent ProgID> (default) friendly name
//     CLSID and/or CurVer        (default) {clsid}, <ProgID>
//   CLSID\{clsid}                (default) friendly name   (removed and written anew)
//     ProgID                     (default) <ProgID>
//     VersionIndependentProgID   (default) <version-independent ProgID>
//     Programmable               (empty; classes with CurVer only)
//     InprocServer32             (default) absolute library path, ThreadingModel
//     TypeLib                    (default) {libid}   (classes that name it only)
//
// and, when the library has one, its type library under TypeLib\{libid}\<major.minor>
// and each interface under Interface\{iid}. Everything is written in one registry
// transaction: all of it or nothing.
#include "platform/com/ServerDescription.h"

#include <string>
#include <string_view>

namespace com {

HRESULT registerServer(const ServerDescription& server, std::string_view libraryPath);
// Removes the two ProgID keys and the CLSID\{clsid} key of every class; HKCR\CLSID
// itself and the type library stay. Keys already gone are not an error.
HRESULT unregisterServer(const ServerDescription& server);

// "Library.Class.1" -> "Library.Class": the ProgID without its trailing version number.
std::string versionIndependentProgId(std::string_view progId);

} // namespace com
