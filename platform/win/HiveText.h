#pragma once
// The readable text form of a hive file (UTF-8):
//
//   [Software\Velmora\QvDesk32]         one header per key, "[]" for the hive's root;
//   @="default value"                   headers come in creation order, parents first
//   "Text"="C:\\Quivra \"cache\""       REG_SZ: quoted, \\ \" \n \r \t \xHH escapes
//   "Path"=expand:"%HOME%\\quivra"      REG_EXPAND_SZ
//   "List"=multi:"one","two"            REG_MULTI_SZ (multi: alone is the empty list)
//   "Port"=dword:0000001a               REG_DWORD
//   "Blob"=hex:01,02,ff                 REG_BINARY
//   "Raw"=hex(b):00,01                  any other type, or data that the forms above
//                                       cannot show exactly (a REG_DWORD of 3 bytes)
//
// Blank lines and lines starting with ";" are ignored. Text is Windows-1252 at the
// registry's interface, so a character outside that code page, malformed UTF-8 or
// anything else the parser does not understand makes the whole file corrupt: a hive is
// never half read, and so never written back with parts missing.
#include "platform/win/Hive.h"
#include "platform/win/Types.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

std::string serialiseHive(const HiveKey& root);

// Fills `root` from the text. ERROR_REGISTRY_CORRUPT on any fault, with `errorLine`
// (when given) set to its 1-based line.
LONG parseHive(std::string_view text, HiveKey& root, std::size_t* errorLine = nullptr);

} // namespace win
