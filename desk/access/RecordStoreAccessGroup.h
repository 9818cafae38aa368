#pragma once
// The members and description of a page or user access group as the record store weighs
// them: the description as one value, each member as a value of its own ("Member CLERK"),
// so that members another administrator added or removed meanwhile stay as he left them
// and this dialog's moves go over them. A group another client deleted is created again
// only when the user says so, as the member dialogs always did.
#include "desk/access/AccessGroupMembersLogic.h"
#include "desk/common/RecordStore.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
}

namespace desk {

struct AccessGroupKey {
    AccessGroupKind kind = AccessGroupKind::Page;
    QString name;
};

struct AccessGroupRecord {
    QString description;
    QStringList members;
};

struct AccessGroupContext {
    qvlink::IClient& client;
    // The group the dialog loaded, bound for its Update: what creates it again.
    AccessGroupSave loadedSave;
    // The dialog's text for a group that could not be read.
    QString lookupFailure;
};

struct AccessGroupTraits {
    using Record = AccessGroupRecord;
    using Key = AccessGroupKey;
    using Context = AccessGroupContext;
    static constexpr std::string_view kind = "access group members";
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }
    static constexpr bool recreatable = true;

    [[nodiscard]] static QString what(const Key& key);
    [[nodiscard]] static Held<Record> read(Context& context, const Key& key);
    [[nodiscard]] static StoredValues values(const Record& record);
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values);
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    [[nodiscard]] static ServerResult write(Context& context, const Key& key, const Record& record);
};

} // namespace desk
