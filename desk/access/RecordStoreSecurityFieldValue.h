#pragma once
// A value an owner (a user or a page access group) holds for a security field, as the record
// store weighs it. The value is its own key: a change replaces the value the server held at
// loading, so one another administrator deleted or replaced meanwhile is not there to change
// (nothing is stored, and the row shows what the server holds), and a value another added
// meanwhile is not added twice.
#include "desk/common/RecordStore.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
}

namespace desk {

struct SecurityFieldValueKey {
    QString owner;
    QString field;
    // The value as the server holds it: the one a change replaces, or the one an addition
    // adds.
    QString value;
};

struct SecurityFieldValueRecord {
    QString value;
};

struct SecurityFieldValueTraits {
    using Record = SecurityFieldValueRecord;
    using Key = SecurityFieldValueKey;
    using Context = qvlink::IClient;
    static constexpr std::string_view kind = "security field value";

    [[nodiscard]] static QString what(const Key& key);
    [[nodiscard]] static Held<Record> read(Context& client, const Key& key);
    [[nodiscard]] static StoredValues values(const Record& record);
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values);
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    // Replaces the value the server holds under the key, or adds it when it holds none.
    [[nodiscard]] static ServerResult write(Context& client, const Key& key, const Record& record);
};

// The question a value store never has to ask: the server's record is the one under the key
// or none, so no value both changed can clash.
[[nodiscard]] int noClashToAsk(const ui::MessageBoxRequest&);

} // namespace desk
