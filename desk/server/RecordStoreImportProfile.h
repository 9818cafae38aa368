#pragma once
// An import profile as the record store weighs it: each member InsertDB stores, by the
// caption the dialog shows it under, so that what another administrator stored since the
// dialog read the profile survives or is asked about, and a merge the dialog's options
// could not have made (a record length for ASCII data, a carriage control the source does
// not send) is not stored.
#include "desk/server/RecordStore.h"
#include "desk/server/Handles.h"
#include "desk/server/ProfileImportCalls.h"

#include <QString>

#include <optional>
#include <string_view>

namespace desk {

// The profile as the dialog edited it (the object it writes through: the stored one it
// loaded, or the new one with its name) and its values.
struct ImportProfileRecord {
    ImportProfileHandle profile;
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
