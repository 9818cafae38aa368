#pragma once
// The report profiles of a report group as the record store weighs them: member by member,
// so that another administrator's moves since the dialog opened stay and this dialog's go
// over them.
#include "desk/common/RecordStore.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
}

namespace desk {

struct GroupProfilesKey {
    QString group;
    // A group the dialog makes: the write creates it, where one it loaded is never made
    // again once another client deleted it.
    bool made = false;
};

struct GroupProfilesTraits {
    using Record = QStringList;
    using Key = GroupProfilesKey;
    using Context = qvlink::IClient;
    static constexpr std::string_view kind = "report group profiles";

    [[nodiscard]] static QString what(const Key& key)
    {
        return QStringLiteral("The report group ") + key.group;
    }
    [[nodiscard]] static Held<Record> read(Context& client, const Key& group);
    [[nodiscard]] static QStringList members(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const QStringList& members)
    {
        return members;
    }
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    // The group as the server holds it now, moved to the merged profiles and updated; a group
    // the dialog makes, created with them.
    [[nodiscard]] static ServerResult write(Context& client, const Key& group,
                                            const Record& record);
};

} // namespace desk
