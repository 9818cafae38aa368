#include "desk/access/frmSecurityIndexNewLogic.h"

#include "desk/access/TypedText.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/common/AutomationText.h"
#include "desk/common/IndexName.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"
#include "desk/users/UserDialogs.h"

#include "qvlink/automation/QvLinkLib.h"

#include <algorithm>

namespace desk {

namespace {

const QString kUndefined = QStringLiteral("UNDEF");

ui::MessageBoxRequest exclamation(const char* text)
{
    return {QString::fromLatin1(text), ui::vbExclamation, QString()};
}

// The object a lookup by name answers, or the box of its failed status.
template <class I>
com::ComPtr<I> lookedUp(qvlink::IClient* client,
                        const std::function<ServerResult(com::VARIANT*)>& lookup, const char* title,
                        std::optional<ui::MessageBoxRequest>& failure)
{
    com::Variant made;
    const ServerResult result = lookup(&made);
    com::ComPtr<I> object = answeredObject<I>(result, made);
    if (!object)
        failure = failureBox(statusLine(boxStatus(result)), client, ui::vbExclamation,
                             QString::fromLatin1(title));
    return object;
}

} // namespace

SecurityIndexNewOpening frmSecurityIndexNewLogic::Load()
{
    Ok_ = false;
    SecurityIndexNewOpening out;
    const auto internal = [](ui::MessageBoxRequest box) {
        return closingWith<SecurityIndexNewOpening>(std::move(box));
    };
    if (!Server_)
        return internal(
            failureBox(QStringLiteral("Internal error, Server is required."), CallRoute()));
    if (auto refused = owner_.refused()) return internal(*refused);
    if (!list_)
        return internal(failureBox(
            QStringLiteral("Internal error, Security Index List is required."), CallRoute()));
    out.owner = owner_.name();
    out.ownerLabel = owner_.label();
    if (auto failure = owner_.isGroup() ? FillAllProfiles() : FillUserProfiles()) {
        out.message = std::move(failure);
        out.close = true;
        return out;
    }
    if (!reports_.isEmpty()) out.message = ReportChanged(reports_.front());
    return out;
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexNewLogic::FillUserProfiles()
{
    reports_.clear();
    qvlink::IClient* client = connectionOf(Server_);
    if (!client)
        return failureBox(statusLine(-1), client, ui::vbExclamation,
                          QStringLiteral("Get User Profile Info Failure"));
    std::optional<ui::MessageBoxRequest> failure;
    const auto user = lookedUp<qvlink::IUserProfileInfo>(
        client,
        [&](com::VARIANT* v) {
            return serverCall(client, &qvlink::IClient::GetUserProfileInfo,
                              toBstr(owner_.userID).get(), v);
        },
        "Get User Profile Info Failure", failure);
    if (!user) return failure;
    // A list that failed (the user's groups, or a group's profiles) offers no report: one it
    // left out would look like a report the user may not be given an index for.
    const auto listFailure = [this, client] {
        reports_.clear();
        return failureBox(QStringLiteral("Unable to get report profile list."), client);
    };
    std::int32_t first = -1;
    const std::optional<QStringList> groups = readNames(
        [&](com::VARIANT* n) {
            return serverCall(user, &qvlink::IUserProfileInfo::GetFirstGroupName, n);
        },
        [&](com::VARIANT* n) {
            return serverCall(user, &qvlink::IUserProfileInfo::GetNextGroupName, n);
        },
        &first);
    if (!groups) return listFailure();
    if (first < 0)
        return ui::MessageBoxRequest{QStringLiteral("User must be a member of a Report Group\r\n"
                                                    "before Security Indexes can be assigned."),
                                     ui::vbInformation,
                                     QStringLiteral("No Profiles Assigned to User")};
    for (const QString& name : *groups) {
        const auto group = lookedUp<qvlink::IReportGroupInfo>(
            client,
            [&](com::VARIANT* v) {
                return serverCall(client, &qvlink::IClient::GetReportGroupInfo, toBstr(name).get(),
                                  v);
            },
            "Get Report Group Info Failure", failure);
        if (!group) return failure;
        // A group without report profiles is passed over: the user's other groups still
        // offer theirs.
        const std::optional<QStringList> profiles = readNames(
            [&](com::VARIANT* n) {
                return serverCall(group, &qvlink::IReportGroupInfo::GetFirstReportProfileName, n);
            },
            [&](com::VARIANT* n) {
                return serverCall(group, &qvlink::IReportGroupInfo::GetNextReportProfileName, n);
            });
        if (!profiles) return listFailure();
        for (const QString& profile : *profiles)
            if (profile != kUndefined) reports_.append(profile);
    }
    sortByCharacterCode(reports_);
    reports_.removeDuplicates();
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexNewLogic::FillAllProfiles()
{
    reports_.clear();
    qvlink::IClient* client = connectionOf(Server_);
    if (!client) return std::nullopt;
    const bool whole = walkObjects<qvlink::IReportProfileInfo>(
        [&](com::VARIANT* v) {
            return serverCall(client, &qvlink::IClient::GetFirstReportProfileInfo, v);
        },
        [&](com::VARIANT* v) {
            return serverCall(client, &qvlink::IClient::GetNextReportProfileInfo, v);
        },
        [&](qvlink::IReportProfileInfo& profile, WholeRead& read) {
            const QString name = read.text(profile, &qvlink::IReportProfileInfo::get_Name);
            if (name != kUndefined) reports_.append(name);
        });
    if (!whole) {
        reports_.clear();
        return failureBox(QStringLiteral("Unable to get report profile list."), client);
    }
    sortByCharacterCode(reports_);
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexNewLogic::ReportChanged(const QString& report)
{
    indexes_.clear();
    qvlink::IClient* client = connectionOf(Server_);
    // No report chosen has no indexes to list.
    if (!client || report.isEmpty()) return std::nullopt;
    const com::Bstr name = toBstr(report);
    const bool whole = walkObjects<qvlink::IIndexDef>(
        [&](com::VARIANT* v) {
            return serverCall(client, &qvlink::IClient::GetFirstIndexDef, name.get(), v);
        },
        [&](com::VARIANT* v) { return serverCall(client, &qvlink::IClient::GetNextIndexDef, v); },
        [&](qvlink::IIndexDef& definition, WholeRead& read) {
            // A definition whose mark could not be read fails the list rather than leaving
            // a security index out of it.
            const std::int32_t security =
                read.value(definition, &qvlink::IIndexDef::get_SecurityIndex);
            if (read.failed() || security == 0) return;
            const std::int32_t number = read.value(definition, &qvlink::IIndexDef::get_IndexNumber);
            const QString name = read.text(definition, &qvlink::IIndexDef::get_Name);
            // An index name is one name whatever its letter case: a second definition of it
            // is not offered, since choosing it would give the first one's number.
            if (std::none_of(indexes_.begin(), indexes_.end(),
                             [&](const auto& listed) { return sameIndexName(listed.first, name); }))
                indexes_.emplace_back(name, number);
        });
    if (whole) return std::nullopt;
    indexes_.clear();
    return failureBox(QStringLiteral("The indexes of ") + report +
                          QStringLiteral(" could not be listed."),
                      CallRoute());
}

QStringList frmSecurityIndexNewLogic::indexNames() const
{
    QStringList names;
    for (const auto& [name, number] : indexes_)
        names.append(name);
    return names;
}

SecurityIndexNewAnswer frmSecurityIndexNewLogic::OK(const QString& report, const QString& index)
{
    using Focus = SecurityIndexNewAnswer::Focus;
    ReportName_ = withoutSpaces(report);
    if (ReportName_.isEmpty()) return {exclamation("Please select a Report."), Focus::Report};
    IndexName_ = withoutSpaces(index);
    if (IndexName_.isEmpty()) return {exclamation("Please select an Index."), Focus::Index};
    IndexNumber_ = 0;
    for (const auto& [name, number] : indexes_)
        if (sameIndexName(name, IndexName_)) {
            IndexNumber_ = number;
            break;
        }
    if (list_ && list_->contains(securityIndexKey(ReportName_, IndexNumber_)))
        return {exclamation("Please select a unique Index."), Focus::Index};
    Ok_ = true;
    return {};
}

} // namespace desk
