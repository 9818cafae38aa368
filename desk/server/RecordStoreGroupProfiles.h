#pragma once
// The report profiles of a report group as the record store weighs them: member by member,
// so that another administrator's moves since the dialog opened stay and this dialog's go
// over them.
#include "desk/server/RecordStore.h"
#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
struct IReportGroupInfo;
} // namespace qvlink

namespace desk {

struct GroupProfilesKey {
    QString group;
    // A group the dialog makes: the write creates it, where one it loaded is never made
    // again once another client deleted it.
    bool made = false;
};

// The client, and the group the store's read fetched (it holds its profiles as read): the
// write moves and updates that one, so that storing asks the server for no second group
// between the read and the update.
struct GroupProfilesContext {
    qvlink::IClient& client;
    com::ComPtr<qvlink::IReportGroupInfo> group;
};

struct GroupProfilesTraits {
    using Record = QStringList;
    using Key = GroupProfilesKey;
    using Context = GroupProfilesContext;
    static constexpr std::string_view kind = "report group profiles";
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::Weighed, .ownLogon = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    [[nodiscard]] static QString what(const Key& key)
    {
        return QStringLiteral("The report group ") + key.group;
    }
    [[nodiscard]] static Held<Record> read(Context& context, const Key& group);
    [[nodiscard]] static QStringList members(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const QStringList& members)
    {
        return members;
    }
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    // The server keeps nothing that tells a group made anew under the name: one that holds
    // none of the profiles loaded is taken for another.
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& held, const Key& key);
    // The group the read fetched, moved to the merged profiles and updated; a group the
    // dialog makes, created with them.
    [[nodiscard]] static ServerResult write(Context& context, const Key& group,
                                            const Record& record);
};

} // namespace desk
