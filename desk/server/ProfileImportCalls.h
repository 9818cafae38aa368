#pragma once
// A server's import profile as its properties read it: the profile fetched by name and its
// members read one by one.
#include "desk/common/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>

namespace desk {

class clsServer;

// The server's import profile of that name; a null handle when it handed out none, or
// without a logon (E_POINTER).
[[nodiscard]] ServerValue<ImportProfileHandle> fetchImportProfile(const clsServer* server,
                                                                  const QString& name);

enum class ImportProfileText { FileName, PcRptName, AutoImp, CrrtCntl, SourceData };
[[nodiscard]] ServerValue<QString> readImportProfileText(const ImportProfileHandle& profile,
                                                         ImportProfileText member);
// The record length (LRECL).
[[nodiscard]] ServerValue<std::int32_t> readImportProfileLength(const ImportProfileHandle& profile);

} // namespace desk
