#pragma once
// A security field's description as the record store weighs it: a description another
// administrator stored meanwhile is kept, or the user is asked when both changed it.
#include "desk/server/RecordStore.h"
#include "desk/server/Handles.h"

#include <QString>

#include <optional>
#include <string_view>

namespace desk {

struct SecurityFieldRecord {
    QString name;
    QString description;
};

// The client, and the field the store's read fetched: the write describes that one, so that
// storing asks the server for no second field between the read and the update.
struct SecurityFieldContext {
    qvlink::IClient& client;
    SecurityFieldHandle field;
};

struct SecurityFieldTraits {
    using Record = SecurityFieldRecord;
    using Key = QString; // the field's name
    using Context = SecurityFieldContext;
    static constexpr std::string_view kind = "security field";
    // A field is its name and its description: one made anew differs from the one loaded
    // only in the description, which the clash question asks about when both changed it.
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::AsChanged, .ownLogon = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    [[nodiscard]] static QString what(const Key& name);
    [[nodiscard]] static Held<Record> read(Context& context, const Key& name);
    [[nodiscard]] static StoredValues values(const Record& record);
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values);
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    // Describes the field the read fetched, or creates it when the server holds none.
    [[nodiscard]] static ServerResult write(Context& context, const Key& name,
                                            const Record& record);
};

} // namespace desk
