#pragma once
// A master index definition as the record store compares it: each assignment by its report and
// index (its versions to keep the value), the master fields' layout as one value, and each
// field's prompt, so that what another administrator stored since the dialog read it
// survives or is asked about, and a merge that leaves no assignment is not stored.
#include "desk/server/FieldValuesKind.h"
#include "desk/server/Handles.h"
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qvlink {
struct IClient;
struct IMasterIndexDef;
} // namespace qvlink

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
// The definition's values as the store compares them; nothing when they could not all be read.
[[nodiscard]] std::optional<StoredValues> masterIndexValues(qvlink::IMasterIndexDef& definition);
// The same of the definition a window holds; nothing too for no definition.
[[nodiscard]] std::optional<std::vector<MasterIndexAssignment>>
assignmentsOf(const MasterIndexDefHandle& definition);
[[nodiscard]] std::optional<StoredValues> masterIndexValues(const MasterIndexDefHandle& definition);

namespace masterindex {
// The master fields' layout is one value: the first assignment makes them, so they are kept
// or replaced whole.
inline constexpr std::string_view Fields = "Index Fields";
// A row per report index assigned ("Report PAYROLL, index 1": its versions to keep), and per
// master field's prompt ("Prompt 1": a master field's name is its prompt, the field known by
// its place in the key).
inline constexpr std::string_view ReportIndex = "Report ";
inline constexpr std::string_view Prompt = "Prompt ";
// Each read from the definition (defined where its members are known).
[[nodiscard]] std::optional<QString> readLayout(qvlink::IMasterIndexDef& definition);
[[nodiscard]] std::optional<StoredValues> readAssignments(qvlink::IMasterIndexDef& definition);
[[nodiscard]] std::optional<StoredValues> readPrompts(qvlink::IMasterIndexDef& definition);
} // namespace masterindex

// The client, and the definition the dialog edited, which holds the assignments and fields
// the store writes.
struct MasterIndexContext {
    qvlink::IClient& client;
    MasterIndexDefHandle edited;
};

struct MasterIndexTraits : FieldValuesKind<MasterIndexTraits, RowsDeclared::Yes> {
    using Key = QString; // the definition's name
    using Context = MasterIndexContext;
    using Object = qvlink::IMasterIndexDef;
    static constexpr std::string_view kind = "master index definition";
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::Merged, .ownLogon = true, .fields = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    // The server keeps nothing that tells a definition made anew under the name: one whose
    // fields' layout and assignments are all other than loaded is taken for another. All goes
    // to the server with the definition, which the kind writes whole.
    static constexpr RecordField<Object> fields[] = {
        {masterindex::Fields,
         FieldMerge::WithObject,
         true,
         nullptr,
         {},
         &masterindex::readLayout,
         nullptr,
         nullptr,
         "fields"},
    };
    static constexpr RecordRows<Object> rows[] = {
        {masterindex::ReportIndex, true, "assigned report indexes", &masterindex::readAssignments},
        {masterindex::Prompt, false, {}, &masterindex::readPrompts},
    };

    [[nodiscard]] static QString what(const Key& name);
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& name);
    // A definition without an assignment has no fields, and cannot be stored.
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    // The edited object stored whole when it holds the values; else the server's definition,
    // read again, made to hold them (what it lacks taken from the edited object) and stored.
    [[nodiscard]] static ServerResult write(Context& context, const Key& name,
                                            const Record& record);
};

static_assert(wholeRows<qvlink::IMasterIndexDef>(MasterIndexTraits::rows));

// Stores the edited definition under `name` over the logon's connection, through the record
// store opened with what the dialog loaded (nothing for a definition new to the dialog);
// `values`: the edited definition's, as masterIndexValues reads them.
[[nodiscard]] StoreAnswer storeMasterIndex(const clsServer& server, const QString& name,
                                           std::optional<StoredValues> loaded,
                                           const MasterIndexDefHandle& edited,
                                           const StoredValues& values, const Ask& ask);

} // namespace desk
