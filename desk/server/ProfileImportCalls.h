#pragma once
// A server's import profiles as the import profile dialogs read and store them: a profile
// fetched or made new, its members read and written one by one on the profile object, the
// server's import files for a mask, and a profile stored through the record store
// (RecordStoreImportProfile), which compares what another administrator stored since.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/Handles.h"
#include "desk/server/RecordFields.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>

namespace desk {

class clsServer;
enum class Listing;

// The captions of the members the dialog shows, as the import profile's fields
// (RecordStoreImportProfile.h) declare them.
namespace importfield {
inline constexpr std::string_view File = "File Name";
inline constexpr std::string_view Report = "Report Name";
inline constexpr std::string_view Enabled = "Enabled";
inline constexpr std::string_view Source = "Source Data";
inline constexpr std::string_view Carriage = "Carriage Control";
inline constexpr std::string_view Length = "LRECL";
} // namespace importfield
namespace importkeys {
inline const QString kFile = QString::fromLatin1(importfield::File);
inline const QString kReport = QString::fromLatin1(importfield::Report);
inline const QString kEnabled = QString::fromLatin1(importfield::Enabled);
inline const QString kSource = QString::fromLatin1(importfield::Source);
inline const QString kCarriage = QString::fromLatin1(importfield::Carriage);
inline const QString kLength = QString::fromLatin1(importfield::Length);
} // namespace importkeys

// The profile's stored members, by their captions; nothing when one cannot be read.
[[nodiscard]] FieldsRead importProfileValues(const ImportProfileHandle& profile);

// A new import profile object, which nothing stores until the profile is; a null handle when
// the server made none, or without a logon (E_POINTER).
[[nodiscard]] ServerValue<ImportProfileHandle> createImportProfile(const clsServer* server);
// The server's import profile of that name; a null handle when it handed out none, or
// without a logon (E_POINTER).
[[nodiscard]] ServerValue<ImportProfileHandle> fetchImportProfile(const clsServer* server,
                                                                  const QString& name);
// Whether the server holds an import profile of that name: Missing only on its word.
[[nodiscard]] Listing importProfileListed(const clsServer& server, const QString& name);

// The server's import files matching the mask, in its order; nothing when the list could not
// be read whole, or without a logon.
[[nodiscard]] std::optional<QStringList> listImportFileNames(const clsServer& server,
                                                             const QString& mask);

enum class ImportProfileText { ProfName, FileName, PcRptName, AutoImp, CrrtCntl, SourceData };
[[nodiscard]] ServerValue<QString> readImportProfileText(const ImportProfileHandle& profile,
                                                         ImportProfileText member);
[[nodiscard]] ServerResult writeImportProfileText(const ImportProfileHandle& profile,
                                                  ImportProfileText member, const QString& value);
// The record length (LRECL).
[[nodiscard]] ServerValue<std::int32_t> readImportProfileLength(const ImportProfileHandle& profile);
[[nodiscard]] ServerResult writeImportProfileLength(const ImportProfileHandle& profile,
                                                    std::int32_t length);

// Stores the profile object as edited, holding `edited`, under the name: a new profile
// (`loaded` none) or the stored one, whose values as loaded `loaded` holds. The record store
// reads it again first and writes only this dialog's changes over what the server holds now;
// `ask` decides values another client changed too, and whether a profile another client
// deleted is created again.
struct ImportProfileStore {
    bool stored = false;
    // The record store's box, none after a store that says nothing.
    std::optional<ui::MessageBoxRequest> box;
};
[[nodiscard]] ImportProfileStore storeImportProfile(const clsServer& server, const QString& name,
                                                    std::optional<StoredValues> loaded,
                                                    const ImportProfileHandle& profile,
                                                    StoredValues edited, const Ask& ask,
                                                    const QString& failure);

} // namespace desk
