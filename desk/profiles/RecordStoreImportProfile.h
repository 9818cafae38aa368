#pragma once
// An import profile as the record store weighs it: each member InsertDB stores, by the
// caption the dialog shows it under, so that what another administrator stored since the
// dialog read the profile survives or is asked about, and a merge the dialog's options
// could not have made (a record length for ASCII data, a carriage control the source does
// not send) is not stored.
#include "desk/common/RecordStore.h"
#include "platform/com/ComPtr.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
struct IImportProfile;
} // namespace qvlink

namespace desk {

// The profile's stored members; nothing, with the failed read, when one cannot be read.
struct ImportProfileValues {
    std::optional<StoredValues> values;
    QString failure;
};
[[nodiscard]] ImportProfileValues importProfileValues(qvlink::IImportProfile& profile);

// The captions of the members the dialog shows.
namespace importkeys {
inline const QString kFile = QStringLiteral("File Name");
inline const QString kReport = QStringLiteral("Report Name");
inline const QString kEnabled = QStringLiteral("Enabled");
inline const QString kSource = QStringLiteral("Source Data");
inline const QString kCarriage = QStringLiteral("Carriage Control");
inline const QString kLength = QStringLiteral("LRECL");
} // namespace importkeys

// The profile as the dialog edited it (the object it writes through: the stored one it
// loaded, or the new one with its name) and its values.
struct ImportProfileRecord {
    com::ComPtr<qvlink::IImportProfile> profile;
    StoredValues values;
};

struct ImportProfileTraits {
    using Record = ImportProfileRecord;
    using Key = QString; // the profile's name
    using Context = qvlink::IClient;
    static constexpr std::string_view kind = "import profile";
    static constexpr RecordHooks hooks{.recreatable = true, .madeAnew = MadeAnew::Weighed};
    // The dialog creates a profile another client deleted again when the user agrees.

    [[nodiscard]] static QString what(const Key& name);
    [[nodiscard]] static Held<Record> read(Context& client, const Key& name);
    [[nodiscard]] static StoredValues values(const Record& record) { return record.values; }
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values)
    {
        return {edited.profile, values};
    }
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    // The server keeps nothing that tells a profile made anew under the name: one whose
    // report and file name are both other than loaded is taken for another.
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& held, const Key& key);
    // The values written into the edited object, which InsertDB then stores whole.
    [[nodiscard]] static ServerResult write(Context& client, const Key& name, const Record& record);
};

} // namespace desk
