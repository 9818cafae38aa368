#pragma once
// The logged-on user's list of a report's export templates as the record store compares it:
// member by member, so that a template another session assigned or took away since the
// dialog opened stays so, and the list is stored whole only over what the server holds now.
#include "desk/server/ExportUserListCalls.h"
#include "desk/server/RecordStore.h"
#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace qvlink {
struct IReportVersion;
struct IUserExpTempList;
} // namespace qvlink

namespace desk {

// The report whose list is stored, and the dialog's own list object with the moves made in
// it: a record that is just that list is stored through it, with no further calls.
struct ExportUserListContext {
    qvlink::IReportVersion& version;
    com::ComPtr<qvlink::IUserExpTempList> edited;
    QStringList editedNames;
    // The logon the list is stored over.
    qvlink::IClient* logon = nullptr;
};

struct ExportUserListKey {}; // the logged-on user's one list of the report

// The names a list object of the user's holds (the read loads it from the server), and its
// moves.
namespace exportuserlist {
[[nodiscard]] std::optional<QStringList> read(qvlink::IUserExpTempList& list);
[[nodiscard]] ServerResult assign(qvlink::IUserExpTempList& list, const QString& name);
[[nodiscard]] ServerResult unassign(qvlink::IUserExpTempList& list, const QString& name);
} // namespace exportuserlist

struct ExportUserListTraits : ListRecord {
    using Record = QStringList; // the assigned names, trailing blanks aside, sorted
    using Key = ExportUserListKey;
    using Context = ExportUserListContext;
    static constexpr std::string_view kind = "export template user list";
    // The list is the logged-on user's own: the user's deletion ends the logon it is stored
    // over.
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::NotReused,
                                       .ownLogon = true,
                                       .overVersion = true,
                                       .memberLists = true};
    static constexpr MemberList<qvlink::IUserExpTempList> lists[] = {
        {.caption = "export templates",
         .read = &exportuserlist::read,
         .assign = &exportuserlist::assign,
         .unassign = &exportuserlist::unassign},
    };
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return context.logon; }
    [[nodiscard]] static qvlink::IReportVersion* version(Context& context)
    {
        return &context.version;
    }

    [[nodiscard]] static QString what(const Key&)
    {
        return QStringLiteral("The list of export templates assigned to you");
    }
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key&);
    [[nodiscard]] static Record merged(const Record&, const QStringList& members);
    [[nodiscard]] static ServerResult write(Context& context, const Key&, const Record& record);
};

// The names as the record holds them: trailing blanks aside, in the list controls' order.
[[nodiscard]] QStringList exportUserListRecord(QStringList names);

// Adds a template just stored to the logged-on user's assigned templates of the report,
// through the record store of the list, so that what another session of the user assigned
// meanwhile stays. A user without assigned templates is offered every template: nothing is
// added then. `storeFailure` is the text of a store the server refused.
[[nodiscard]] std::optional<TemplateNotAssigned>
assignTemplateToUser(qvlink::IReportVersion& version, qvlink::IClient* logon, const QString& name,
                     const QString& storeFailure);

} // namespace desk
