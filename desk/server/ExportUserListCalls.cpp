/*
 * Carries the export windows' work on a user's template list from handles to the automation
 * objects behind them. A list is made first, its names are read, moves are made in the object, and
 * saveExportUserList then stores it, given the names as loaded and as left. A handle without an
 * object is answered in each function's own form of failure, before any call is made.
 */
#include "desk/server/ExportUserListCalls.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/NameWalk.h"
#include "desk/server/RecordStoreExportUserList.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"

#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

using qvlink::IUserExpTempList;

UserExpTempListHandle newExportUserList(const ReportVersionHandle& handle)
{
    qvlink::IReportVersion* version = objectIn(handle);
    if (!version) return {};
    com::Variant made;
    return handleOf(answeredObject<IUserExpTempList>(
        serverCall(*version, &qvlink::IReportVersion::CreateUserExportTemplateList, &made), made));
}

std::optional<QStringList> exportUserListNames(const UserExpTempListHandle& handle)
{
    IUserExpTempList* list = objectIn(handle);
    if (!list) return std::nullopt;
    // Both calls need a place for this second answer; it is not used, and the names alone are
    // returned.
    com::Variant number;
    return readNames(
        [&](com::VARIANT* name) {
            return serverCall(*list, &IUserExpTempList::GetFirstExportTemplate, name, &number);
        },
        [&](com::VARIANT* name) {
            return serverCall(*list, &IUserExpTempList::GetNextExportTemplate, name, &number);
        });
}

ServerResult assignInExportUserList(const UserExpTempListHandle& handle, const QString& name)
{
    IUserExpTempList* list = objectIn(handle);
    // No call is sent without an object, yet the caller gets a failed result to handle like any
    // other.
    if (!list) return ServerResult(win::E_POINTER);
    // The temporary from toBstr lives until the call has returned, so its pointer must not be kept
    // in a variable beforehand.
    return serverCall(*list, &IUserExpTempList::AssignExportTemplate, toBstr(name).get());
}

ServerResult unassignInExportUserList(const UserExpTempListHandle& handle, const QString& name)
{
    IUserExpTempList* list = objectIn(handle);
    if (!list) return ServerResult(win::E_POINTER);
    return serverCall(*list, &IUserExpTempList::UnassignExportTemplate, toBstr(name).get());
}

ExportUserListSaving saveExportUserList(const ReportVersionHandle& versionHandle,
                                        const clsServer* logon, const UserExpTempListHandle& list,
                                        const QStringList& assigned, const QStringList& loaded)
{
    qvlink::IReportVersion* version = objectIn(versionHandle);
    // Not saved, refused, and no box: the caller has to find its own words for this case.
    if (!version || !list) return {false, true, std::nullopt};
    ExportUserListContext context{*version, com::ComPtr<IUserExpTempList>(objectIn(list)), assigned,
                                  logon ? logon->ServerConnection() : nullptr};
    // `loaded` is the base and `assigned` the edit: from A, B to B, C, the user's own change is A
    // removed and C added.
    const StoreAnswer answer =
        RecordStore<ExportUserListTraits>::opened({}, exportUserListRecord(loaded))
            .store(context, exportUserListRecord(assigned), askingOver(nullptr));
    // An outcome that is neither stored nor Refused leaves both flags false, so `refused` is not
    // simply the opposite of `saved`.
    return {answer.stored(), answer.outcome == StoreOutcome::Refused, answer.boxParts()};
}

// An empty answer means there is nothing to report, so a missing version must return a filled one.
std::optional<TemplateNotAssigned> assignTemplateToUser(const ReportVersionHandle& handle,
                                                        const clsServer* logon, const QString& name,
                                                        const QString& storeFailure)
{
    qvlink::IReportVersion* version = objectIn(handle);
    if (!version)
        return TemplateNotAssigned{
            {.first = QStringLiteral("CreateUserExportTemplateList Failure")}};
    // Picks the overload that takes the version interface itself, so this does not call itself
    // again. The connection is null without a logon.
    return assignTemplateToUser(*version, logon ? logon->ServerConnection() : nullptr, name,
                                storeFailure);
}

} // namespace desk
