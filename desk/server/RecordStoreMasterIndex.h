#pragma once
// A master index definition as the record store weighs it: each assignment by its report and
// index (its versions to keep the value), the master fields' layout as one value, and each
// field's prompt, so that what another administrator stored since the dialog read it
// survives or is asked about, and a merge that leaves no assignment is not stored.
#include "desk/server/RecordStore.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace desk {

class clsServer;

struct MasterIndexAssignment {
    QString profile;
    std::int32_t number = 0;
    std::int32_t versions = 0;
};

// The definition's assignments as it holds them; nothing when they could not all be read.
// The definition keeps one walk position, so the walk is read whole before anything else
// walks it again.
[[nodiscard]] std::optional<std::vector<MasterIndexAssignment>>
assignmentsOf(qvlink::IMasterIndexDef& definition);
[[nodiscard]] bool holds(const std::vector<MasterIndexAssignment>& entries, const QString& profile,
                         std::int32_t number);
// The definition's values as the store weighs them; nothing when they could not all be read.
[[nodiscard]] std::optional<StoredValues> masterIndexValues(qvlink::IMasterIndexDef& definition);
// The same of the definition a window holds; nothing too for no definition.
[[nodiscard]] std::optional<std::vector<MasterIndexAssignment>>
assignmentsOf(const MasterIndexDefHandle& definition);
[[nodiscard]] std::optional<StoredValues> masterIndexValues(const MasterIndexDefHandle& definition);

// The definition as the dialog edits it (the object its assignments and fields are taken
// from) and its values; a record read from the server holds the server's object.
struct MasterIndexRecord {
    MasterIndexDefHandle definition;
    StoredValues values;
};

struct MasterIndexTraits {
    using Record = MasterIndexRecord;
    using Key = QString; // the definition's name
    using Context = qvlink::IClient;
    static constexpr std::string_view kind = "master index definition";
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::Weighed};

    [[nodiscard]] static QString what(const Key& name);
    [[nodiscard]] static Held<Record> read(Context& client, const Key& name);
    [[nodiscard]] static StoredValues values(const Record& record) { return record.values; }
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values)
    {
        return {edited.definition, values};
    }
    // A definition without an assignment has no fields, and cannot be stored.
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    // The server keeps nothing that tells a definition made anew under the name: one whose
    // fields' layout and assignments are all other than loaded is taken for another.
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& held, const Key& key);
    // The edited object stored whole when it holds the values; else the server's definition,
    // read again, made to hold them (what it lacks taken from the edited object) and stored.
    [[nodiscard]] static ServerResult write(Context& client, const Key& name, const Record& record);
};

// Stores the edited definition under `name` over the logon's connection, through the record
// store opened with what the dialog loaded (nothing for a definition new to the dialog).
[[nodiscard]] StoreAnswer storeMasterIndex(const clsServer& server, const QString& name,
                                           std::optional<MasterIndexRecord> loaded,
                                           const MasterIndexRecord& edited, const Ask& ask);

} // namespace desk
