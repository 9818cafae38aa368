#pragma once
// A security field's description as the record store weighs it: a description another
// administrator stored meanwhile is kept, or the user is asked when both changed it.
#include "desk/common/RecordStore.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
}

namespace desk {

struct SecurityFieldRecord {
    QString name;
    QString description;
};

struct SecurityFieldTraits {
    using Record = SecurityFieldRecord;
    using Key = QString; // the field's name
    using Context = qvlink::IClient;
    static constexpr std::string_view kind = "security field";

    [[nodiscard]] static QString what(const Key& name);
    [[nodiscard]] static Held<Record> read(Context& client, const Key& name);
    [[nodiscard]] static StoredValues values(const Record& record);
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values);
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    // Describes the field the server holds, or creates it when it holds none.
    [[nodiscard]] static ServerResult write(Context& client, const Key& name, const Record& record);
};

} // namespace desk
