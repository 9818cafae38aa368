/*
 * Works out which report profiles and indexes may be offered for one owner and checks the pair
 * that is chosen. Load validates the setup, fills reports_ by the kind of owner and reads the
 * first profile's indexes through ReportChanged, which runs again for each later profile. OK looks
 * the index name up in indexes_, so it depends on the last ReportChanged having been for the same
 * report. Failures come back as message boxes for the dialog to show.
 */
#include "desk/access/frmSecurityIndexNewLogic.h"

#include "desk/access/TypedText.h"
#include "desk/common/IndexName.h"
#include "desk/server/clsServer.h"
#include "desk/server/AccessReportChoices.h"
#include "desk/users/UserDialogs.h"

#include <algorithm>

namespace desk {

namespace {

// A profile of this name is left out of the choice for groups and users alike.
const QString kUndefined = QStringLiteral("UNDEF");

ui::MessageBoxRequest exclamation(const char* text)
{
    return {QString::fromLatin1(text), ui::vbExclamation, QString()};
}

// The box of a lookup by name that answered no object: its status, titled.
ui::MessageBoxRequest lookupFailure(const ServerResult& result, const CallRoute& route,
                                    const char* title)
{
    return failureBox(statusLine(boxStatus(result)), route, ui::vbExclamation,
                      QString::fromLatin1(title));
}

} // namespace

SecurityIndexNewOpening frmSecurityIndexNewLogic::Load()
{
    // Ok_ is cleared here and set only at the end of OK, so a dialog that is cancelled after Load
    // reports no choice.
    Ok_ = false;
    SecurityIndexNewOpening out;
    const auto internal = [](ui::MessageBoxRequest box) {
        return closingWith<SecurityIndexNewOpening>(std::move(box));
    };
    if (!Server_)
        return internal(
            failureBox(QStringLiteral("Internal error, Server is required."), CallRoute()));
    if (auto refused = owner_.refused()) return internal(*refused);
    // A list that was never set differs from an empty one: an owner without security indexes
    // passes an empty set, while a missing set would leave OK unable to find duplicates.
    if (!list_)
        return internal(failureBox(
            QStringLiteral("Internal error, Security Index List is required."), CallRoute()));
    out.owner = owner_.name();
    out.ownerLabel = owner_.label();
    // Without its profiles the dialog has nothing to offer, so a failure here closes it.
    if (auto failure = owner_.isGroup() ? FillAllProfiles() : FillUserProfiles()) {
        out.message = std::move(failure);
        out.close = true;
        return out;
    }
    // Only the message is set, not close: when the first profile's indexes cannot be listed, the
    // user can still choose another profile.
    if (!reports_.isEmpty()) out.message = ReportChanged(reports_.front());
    return out;
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexNewLogic::FillUserProfiles()
{
    reports_.clear();
    auto* client = connectionOf(Server_);
    if (!client)
        return failureBox(statusLine(-1), client, ui::vbExclamation,
                          QStringLiteral("Get User Profile Info Failure"));
    const ServerValue<UserProfileInfoHandle> user = userProfileInfo(*Server_, owner_.userID);
    if (!user.value()) return lookupFailure(user, client, "Get User Profile Info Failure");
    // A list that failed (the user's groups, or a group's profiles) offers no report: one it
    // left out would look like a report the user may not be given an index for.
    const auto listFailure = [this, client] {
        reports_.clear();
        return failureBox(QStringLiteral("Unable to get report profile list."), client);
    };
    // Two outcomes are told apart: no value means the groups could not be read, while a list with
    // first still negative means the user belongs to no group, which gets its own advice instead
    // of an error.
    std::int32_t first = -1;
    const std::optional<QStringList> groups = userGroupNames(user.value(), &first);
    if (!groups) return listFailure();
    if (first < 0)
        return ui::MessageBoxRequest{QStringLiteral("User must be a member of a Report Group\r\n"
                                                    "before Security Indexes can be assigned."),
                                     ui::vbInformation,
                                     QStringLiteral("No Profiles Assigned to User")};
    for (const QString& name : *groups) {
        const ServerValue<ReportGroupInfoHandle> group = reportGroupInfo(*Server_, name);
        if (!group.value()) return lookupFailure(group, client, "Get Report Group Info Failure");
        // A group without report profiles is passed over: the user's other groups still
        // offer theirs.
        const std::optional<QStringList> profiles = reportGroupProfileNames(group.value());
        if (!profiles) return listFailure();
        for (const QString& profile : *profiles)
            if (profile != kUndefined) reports_.append(profile);
    }
    // Several groups may share a profile: groups holding B, A and A, C give A, A, B, C after
    // sorting and A, B, C once the duplicates are gone.
    sortByCharacterCode(reports_);
    reports_.removeDuplicates();
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexNewLogic::FillAllProfiles()
{
    reports_.clear();
    // Without a logon nothing is requested and no box is made; the report list stays empty, and
    // Load then skips ReportChanged.
    if (!Server_->LoggedOn()) return std::nullopt;
    const std::optional<QStringList> names = reportProfileNames(*Server_);
    if (!names) {
        reports_.clear();
        return failureBox(QStringLiteral("Unable to get report profile list."),
                          connectionOf(Server_));
    }
    for (const QString& name : *names)
        if (name != kUndefined) reports_.append(name);
    sortByCharacterCode(reports_);
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexNewLogic::ReportChanged(const QString& report)
{
    // Emptied before any early return, so the indexes of the previous profile never remain under a
    // new one.
    indexes_.clear();
    // No report chosen has no indexes to list.
    if (!Server_ || !Server_->LoggedOn() || report.isEmpty()) return std::nullopt;
    const std::optional<std::vector<SecurityIndexChoice>> choices =
        securityIndexChoices(*Server_, report);
    // An index name is one name whatever its letter case: a second definition of it is not
    // offered, since choosing it would give the first one's number.
    if (choices)
        for (const SecurityIndexChoice& choice : *choices)
            if (std::none_of(indexes_.begin(), indexes_.end(), [&](const auto& listed) {
                    return sameIndexName(listed.first, choice.name);
                }))
                indexes_.emplace_back(choice.name, choice.number);
    // A profile without index definitions answers an empty list, which is no failure; only a
    // missing answer leads to the box.
    const bool whole = choices.has_value();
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
    // The members are written while they are being checked, so after a refusal they may hold the
    // refused text. Read them only once Ok() is true.
    ReportName_ = withoutSpaces(report);
    if (ReportName_.isEmpty()) return {exclamation("Please select a Report."), Focus::Report};
    IndexName_ = withoutSpaces(index);
    if (IndexName_.isEmpty()) return {exclamation("Please select an Index."), Focus::Index};
    IndexNumber_ = 0;
    // Uses the same comparison that kept second spellings out of indexes_, so at most one entry
    // fits. If the server listed Region as 2 and then REGION as 5, only Region was kept, and
    // either spelling gives 2.
    for (const auto& [name, number] : indexes_)
        if (sameIndexName(name, IndexName_)) {
            IndexNumber_ = number;
            break;
        }
    // The key joins profile and number, not the index name: if the owner already has index 3 of
    // profile SALES, the set holds SALES:3 and choosing that index again is refused, while index 3
    // of another profile passes.
    if (list_ && list_->contains(securityIndexKey(ReportName_, IndexNumber_)))
        return {exclamation("Please select a unique Index."), Focus::Index};
    Ok_ = true;
    return {};
}

} // namespace desk
