#pragma once
// A server's import profiles as the import profile dialogs read and store them: a profile
// fetched or made new, its members read and written one by one on the profile object, the
// server's import files for a mask, and a profile stored through the record store
// (RecordStoreImportProfile), which weighs what another administrator stored since.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace desk {

class clsServer;
enum class Listing;

// The captions of the members the dialog shows.
namespace importkeys {
inline const QString kFile = QStringLiteral("File Name");
inline const QString kReport = QStringLiteral("Report Name");
inline const QString kEnabled = QStringLiteral("Enabled");
inline const QString kSource = QStringLiteral("Source Data");
inline const QString kCarriage = QStringLiteral("Carriage Control");
inline const QString kLength = QStringLiteral("LRECL");
} // namespace importkeys

// The profile's stored members, by their captions; nothing, with the failed read, when one
// cannot be read.
struct ImportProfileValues {
    std::optional<StoredValues> values;
    QString failure;
};
[[nodiscard]] ImportProfileValues importProfileValues(const ImportProfileHandle& profile);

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
