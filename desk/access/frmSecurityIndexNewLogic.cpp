#include "desk/access/frmSecurityIndexNewLogic.h"

#include "desk/access/SecurityObjects.h"
#include "desk/common/AutomationText.h"
#include "desk/common/IndexName.h"
#include "desk/common/ObjectOf.h"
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
template <class I, class Lookup>
com::ComPtr<I> lookedUp(qvlink::IClient* client, const Lookup& lookup, const char* title,
                        std::optional<ui::MessageBoxRequest>& failure)
{
    com::Variant made;
    std::int32_t istat = -1;
    if (win::FAILED(lookup(&made, &istat))) istat = -1;
    com::ComPtr<I> object = istat == 0 ? objectOf<I>(made) : nullptr;
    if (!object) failure = statusBox(client, istat == 0 ? -1 : istat, QString::fromLatin1(title));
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
        return internal(criticalBox(QStringLiteral("Internal error, Server is required.")));
    if (auto refused = owner_.refused()) return internal(*refused);
    if (!list_)
        return internal(
            criticalBox(QStringLiteral("Internal error, Security Index List is required.")));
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
    if (!client) return statusBox(client, -1, QStringLiteral("Get User Profile Info Failure"));
    std::optional<ui::MessageBoxRequest> failure;
    const auto user = lookedUp<qvlink::IUserProfileInfo>(
        client,
        [&](com::VARIANT* v, std::int32_t* s) {
            return client->GetUserProfileInfo(toBstr(owner_.userID).get(), v, s);
        },
        "Get User Profile Info Failure", failure);
    if (!user) return failure;
    // A list that failed (the user's groups, or a group's profiles) offers no report: one it
    // left out would look like a report the user may not be given an index for.
    const auto listFailure = [this, client] {
        reports_.clear();
        return failedReadBox(client, QStringLiteral("Unable to get report profile list."));
    };
    std::int32_t first = -1;
    const std::optional<QStringList> groups = readNames(
        [&](com::VARIANT* n, std::int32_t* s) { return user->GetFirstGroupName(n, s); },
        [&](com::VARIANT* n, std::int32_t* s) { return user->GetNextGroupName(n, s); }, &first);
    if (!groups) return listFailure();
    if (first < 0)
        return ui::MessageBoxRequest{QStringLiteral("User must be a member of a Report Group\r\n"
                                                    "before Security Indexes can be assigned."),
                                     ui::vbInformation,
                                     QStringLiteral("No Profiles Assigned to User")};
    for (const QString& name : *groups) {
        const auto group = lookedUp<qvlink::IReportGroupInfo>(
            client,
            [&](com::VARIANT* v, std::int32_t* s) {
                return client->GetReportGroupInfo(toBstr(name).get(), v, s);
            },
            "Get Report Group Info Failure", failure);
        if (!group) return failure;
        // A group without report profiles is passed over: the user's other groups still
        // offer theirs.
        const std::optional<QStringList> profiles =
            readNames([&](com::VARIANT* n,
                          std::int32_t* s) { return group->GetFirstReportProfileName(n, s); },
                      [&](com::VARIANT* n, std::int32_t* s) {
                          return group->GetNextReportProfileName(n, s);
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
        [&](com::VARIANT* v, std::int32_t* s) { return client->GetFirstReportProfileInfo(v, s); },
        [&](com::VARIANT* v, std::int32_t* s) { return client->GetNextReportProfileInfo(v, s); },
        [&](qvlink::IReportProfileInfo& profile) {
            const QString name = textProperty(profile, &qvlink::IReportProfileInfo::get_Name);
            if (name != kUndefined) reports_.append(name);
        });
    if (!whole) {
        reports_.clear();
        return failedReadBox(client, QStringLiteral("Unable to get report profile list."));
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
        [&](com::VARIANT* v, std::int32_t* s) {
            return client->GetFirstIndexDef(name.get(), v, s);
        },
        [&](com::VARIANT* v, std::int32_t* s) { return client->GetNextIndexDef(v, s); },
        [&](qvlink::IIndexDef& definition) {
            std::int32_t security = 0, number = 0;
            if (win::FAILED(definition.get_SecurityIndex(&security)) || security == 0) return;
            (void)definition.get_IndexNumber(&number);
            const QString name = textProperty(definition, &qvlink::IIndexDef::get_Name);
            // An index name is one name whatever its letter case: a second definition of it
            // is not offered, since choosing it would give the first one's number.
            if (std::none_of(indexes_.begin(), indexes_.end(),
                             [&](const auto& listed) { return sameIndexName(listed.first, name); }))
                indexes_.emplace_back(name, number);
        });
    if (whole) return std::nullopt;
    indexes_.clear();
    return criticalBox(QStringLiteral("The indexes of ") + report +
                       QStringLiteral(" could not be listed."));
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
