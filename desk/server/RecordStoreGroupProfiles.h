#pragma once
// The report profiles of a report group as the record store compares them: member by member,
// so that another administrator's moves since the dialog opened stay and this dialog's go
// over them. A group deleted and made anew under its name meanwhile is asked about first
// (OwnerIdentity.h).
#include "desk/server/OwnerIdentity.h"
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

// The profiles of a group as the group object holds them, and its moves.
namespace groupprofiles {
[[nodiscard]] std::optional<QStringList> read(qvlink::IReportGroupInfo& group);
[[nodiscard]] ServerResult assign(qvlink::IReportGroupInfo& group, const QString& profile);
[[nodiscard]] ServerResult unassign(qvlink::IReportGroupInfo& group, const QString& profile);
} // namespace groupprofiles

struct GroupProfilesTraits : OwnedListRecord {
    using Key = GroupProfilesKey;
    using Context = GroupProfilesContext;
    static constexpr std::string_view kind = "report group profiles";
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::Merged, .ownLogon = true, .memberLists = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    static constexpr MemberList<qvlink::IReportGroupInfo> lists[] = {
        {.caption = "report profiles",
         .read = &groupprofiles::read,
         .assign = &groupprofiles::assign,
         .unassign = &groupprofiles::unassign},
    };

    [[nodiscard]] static QString what(const Key& key)
    {
        return QStringLiteral("The report group ") + key.group;
    }
    // The profiles and what tells the group, both read from the one group object fetched.
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& group);
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& onServer, const Key& key)
    {
        return ownerMadeAnewQuestion(what(key), key.group, loaded.owner, onServer.owner);
    }
    // The group the read fetched, moved to the merged profiles and updated; a group the
    // dialog makes, created with them.
    [[nodiscard]] static ServerResult write(Context& context, const Key& group,
                                            const Record& record);
};

} // namespace desk
