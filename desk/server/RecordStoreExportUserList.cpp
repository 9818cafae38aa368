#include "desk/server/RecordStoreExportUserList.h"

#include "desk/common/BareName.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/FailureBox.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"

#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <algorithm>

namespace desk {

namespace {

using qvlink::IUserExpTempList;

const QString kReadFailure = QStringLiteral("Assign Templates to User Update Failure");

// A new list object of the user's, and the names it holds as the server holds them now (the
// read loads the list); nothing when either could not be had whole.
struct FreshList {
    com::ComPtr<IUserExpTempList> list;
    std::optional<QStringList> names;
};

FreshList freshList(qvlink::IReportVersion& version)
{
    FreshList out;
    com::Variant made;
    out.list = answeredObject<IUserExpTempList>(
        serverCall(version, &qvlink::IReportVersion::CreateUserExportTemplateList, &made), made);
    if (out.list) out.names = ExportUserListTraits::lists[0].read(*out.list);
    return out;
}

} // namespace

namespace exportuserlist {

std::optional<QStringList> read(IUserExpTempList& list)
{
    com::Variant number;
    std::optional<QStringList> names = readNames(
        [&](com::VARIANT* n) {
            return serverCall(list, &IUserExpTempList::GetFirstExportTemplate, n, &number);
        },
        [&](com::VARIANT* n) {
            return serverCall(list, &IUserExpTempList::GetNextExportTemplate, n, &number);
        });
    // A read the server refused also ends at once, like an empty list; only a list that was
    // read takes a further step (one that was not refuses it as out of sequence).
    if (names && names->isEmpty()) {
        com::Variant name;
        if (win::FAILED(
                serverCall(list, &IUserExpTempList::GetNextExportTemplate, &name, &number).hr()))
            names.reset();
    }
    return names;
}

ServerResult assign(IUserExpTempList& list, const QString& name)
{
    return serverCall(list, &IUserExpTempList::AssignExportTemplate, toBstr(name).get());
}

ServerResult unassign(IUserExpTempList& list, const QString& name)
{
    return serverCall(list, &IUserExpTempList::UnassignExportTemplate, toBstr(name).get());
}

} // namespace exportuserlist

QStringList exportUserListRecord(QStringList names)
{
    for (QString& name : names)
        name = bareName(name);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    return names;
}

ServerRecord<QStringList> ExportUserListTraits::read(Context& context, const Key&)
{
    const FreshList fresh = freshList(context.version);
    if (!fresh.names) return {Listing::Unknown, std::nullopt, kReadFailure};
    return {Listing::Listed, exportUserListRecord(*fresh.names), QString()};
}

QStringList ExportUserListTraits::merged(const Record&, const QStringList& members)
{
    return exportUserListRecord(members);
}

std::optional<TemplateNotAssigned> assignTemplateToUser(qvlink::IReportVersion& version,
                                                        qvlink::IClient* logon, const QString& name,
                                                        const QString& storeFailure)
{
    const FreshList fresh = freshList(version);
    if (!fresh.list)
        return TemplateNotAssigned{
            {.first = QStringLiteral("CreateUserExportTemplateList Failure")}};
    // A list that could not be read, whole, is not taken for one without assignments.
    if (!fresh.names)
        return TemplateNotAssigned{{.first = QStringLiteral("GetFirstExportTemplate Failure")}};
    if (fresh.names->isEmpty()) return std::nullopt;
    if (const ServerResult added = ExportUserListTraits::lists[0].assign(*fresh.list, name);
        !added.answered())
        return TemplateNotAssigned{failureOf(QStringLiteral("AssignUserExportTemplateList Failure"),
                                             added, CallRoute(logon, &version)),
                                   *fresh.names};
    // The list object now holds the addition: it is stored through it when nothing else was
    // assigned or taken away meanwhile, and over what the server holds then otherwise. A list
    // of names is compared member by member, which asks nothing.
    ExportUserListContext context{version, fresh.list, *fresh.names + QStringList{name}, logon};
    const StoreAnswer answer =
        RecordStore<ExportUserListTraits>::opened(ExportUserListKey{},
                                                  exportUserListRecord(*fresh.names))
            .store(
                context, exportUserListRecord(context.editedNames),
                [](const ui::MessageBoxRequest&) { return ui::vbCancel; }, storeFailure);
    if (answer.stored()) return std::nullopt;
    // Only a write sent whose answer never came may have been stored: one that failed before
    // anything was sent (a list that could not be read again whole) was not.
    return TemplateNotAssigned{answer.boxParts().value_or(FailureParts{.first = storeFailure}),
                               *fresh.names, answer.outcome == StoreOutcome::Refused,
                               answer.outcome == StoreOutcome::Unanswered};
}

QString notAssignedSentence(const QString& name, bool answerLost)
{
    // An answer lost after the list was sent says nothing of what the server did with it: the
    // user is not shown that the template is missing from the list, only that it may be.
    return QStringLiteral("The export template ") + name +
           (answerLost
                ? QStringLiteral(" was saved, but whether it was added to the templates "
                                 "assigned to you is not known: the server's answer did not "
                                 "come.")
                : QStringLiteral(" was saved, but it was not added to the templates assigned "
                                 "to you."));
}

ServerResult ExportUserListTraits::write(Context& context, const Key&, const Record& record)
{
    // The server replaces the list whole with what the object holds.
    if (context.edited && exportUserListRecord(context.editedNames) == record)
        return recordWrite(context.edited, &IUserExpTempList::Update);
    const FreshList fresh = freshList(context.version);
    if (!fresh.list) return ServerResult(win::E_POINTER);
    if (!fresh.names) return ServerResult(win::E_FAIL);
    // A full list takes no more, and a name not let go of would stay assigned unseen: nothing
    // is stored then.
    if (ServerResult moved = writeMembers(*fresh.list, lists[0], *fresh.names, record);
        moved.failed())
        return moved;
    return recordWrite(fresh.list, &IUserExpTempList::Update);
}

} // namespace desk
