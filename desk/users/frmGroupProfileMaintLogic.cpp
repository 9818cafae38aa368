#include "desk/users/frmGroupProfileMaintLogic.h"

#include "desk/common/BareName.h"

#include "desk/server/ChangedElsewhere.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/UserGroupCalls.h"
#include "desk/server/UserStores.h"
#include "desk/server/clsServer.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/UserDialogs.h"

namespace desk {

void frmGroupProfileMaintLogic::setGroup(const QString& group)
{
    Group_ = bareName(group);
}

GroupProfilesOpening frmGroupProfileMaintLogic::Load()
{
    OKay_ = false;
    group_.reset();
    GroupProfilesOpening out;
    const auto client = connectionOf(Server_);
    if (!client)
        return closingWith<GroupProfilesOpening>(
            failureBox(QStringLiteral("Server Class is Nothing"), CallRoute(), ui::vbCritical,
                       QStringLiteral("Fatal Error")));
    out.group = Group_;
    out.newGroup = Group_.isEmpty();
    std::int32_t istat = -1;
    if (!out.newGroup) {
        const ServerValue<ReportGroupInfoHandle> read = reportGroupOf(*Server_, Group_);
        group_ = read.answered() ? read.value() : ReportGroupInfoHandle();
        if (!group_)
            return closingWith<GroupProfilesOpening>(
                failureBox(statusLine(boxStatus(read)), client, ui::vbExclamation,
                           QStringLiteral("Get Report Group Info Failure")));
        const std::optional<QStringList> assigned = groupProfiles(group_, &istat);
        // A list that broke off after its first name was answered is no status of the server's
        // to show ("RC = 0"): it is reported as the read it is.
        if (!assigned && istat == 0)
            return closingWith<GroupProfilesOpening>(failureBox(
                QStringLiteral("Unable to get the report profiles of the group."), client));
        // A report group always has a profile: one without cannot be edited here.
        if (!assigned || istat != 0)
            return closingWith<GroupProfilesOpening>(
                failureBox(statusLine(istat), client, ui::vbExclamation,
                           QStringLiteral("Get Profile in Group Info Failure")));
        // Without what tells the group, one made anew meanwhile would take this dialog's
        // moves unasked.
        std::optional<OwnerIdentity> identity = reportGroupIdentity(group_);
        if (!identity)
            return closingWith<GroupProfilesOpening>(failureBox(
                QStringLiteral("Unable to get the report profiles of the group."), client));
        out.assigned = *assigned;
        loaded_ = OwnedNames{*assigned, std::move(*identity)};
    } else {
        // Without the empty group object nothing could be created: the dialog says so.
        const ServerValue<ReportGroupInfoHandle> created = newReportGroup(*Server_);
        group_ = created.answered() ? created.value() : ReportGroupInfoHandle();
        if (!group_)
            return closingWith<GroupProfilesOpening>(
                failureBox(statusLine(boxStatus(created)), client, ui::vbExclamation,
                           QStringLiteral("Create Report Group Info Failure")));
    }

    // A list that failed part way is no list to offer: what it left out would look unheld.
    const std::optional<QStringList> available = reportProfileNames(*Server_, &istat);
    if (!available)
        return closingWith<GroupProfilesOpening>(
            failureBox(QStringLiteral("Unable to get report profile list."), client));
    if (istat != 0)
        return closingWith<GroupProfilesOpening>(
            failureBox(statusLine(istat), client, ui::vbExclamation,
                       QStringLiteral("Get First Report Profile Failure")));
    out.available = *available;
    sortByCharacterCode(out.assigned);
    sortByCharacterCode(out.available);
    if (const auto missing = pruneAssigned(out.assigned, out.available))
        return closingWith<GroupProfilesOpening>(
            failureBox(QStringLiteral("Assigned profile: ") + *missing +
                           QStringLiteral(" not found in profile table"),
                       CallRoute(), ui::vbCritical, QStringLiteral("Fatal Logic Error")));
    return out;
}

std::optional<ui::MessageBoxRequest> frmGroupProfileMaintLogic::moved(bool assign,
                                                                      const QString& name)
{
    const QString title = QStringLiteral("Assign Profiles to Group Update Failure");
    const auto client = connectionOf(Server_);
    if (!group_) return failureBox(statusLine(-1), client, ui::vbExclamation, title);
    const ServerResult result = moveGroupProfile(group_, assign, name);
    if (result.answered()) return std::nullopt;
    return failureBox(statusLine(boxStatus(result)), result, client, ui::vbExclamation, title);
}

std::optional<ui::MessageBoxRequest> frmGroupProfileMaintLogic::Assign(const QString& name)
{
    return moved(true, name);
}

std::optional<ui::MessageBoxRequest> frmGroupProfileMaintLogic::Remove(const QString& name)
{
    return moved(false, name);
}

std::optional<ui::MessageBoxRequest> frmGroupProfileMaintLogic::OK()
{
    const QString failure = QStringLiteral("Assign Profiles to Group Update Failure");
    // The list goes to the server whole: through the record store, which builds it on the
    // list as the server holds it now, with this dialog's moves, so that another
    // administrator's moves since it opened stay.
    const auto client = connectionOf(Server_);
    const std::optional<QStringList> edited = group_ ? groupProfiles(group_) : std::nullopt;
    const QString what = QStringLiteral("The report group ") + Group_;
    if (!client || !edited) return rereadFailure(what, client, failure);
    const StoreAnswer answer = storeGroupProfiles(*Server_, Group_, false, loaded_, *edited, ask_);
    switch (answer.outcome) {
    case StoreOutcome::Stored:
    case StoreOutcome::NothingToStore: OKay_ = true; return std::nullopt;
    case StoreOutcome::DeletedElsewhere:
        return ui::MessageBoxRequest{withGoneObject(failure, what), ui::vbOKOnly, QString()};
    // Not stored to what may be another owner's list: the dialog stays open on its moves.
    case StoreOutcome::Cancelled:
        return ui::MessageBoxRequest{QStringLiteral("Nothing was stored."), ui::vbInformation,
                                     QString()};
    case StoreOutcome::RereadFailed:
    case StoreOutcome::RulesBroken:
    case StoreOutcome::LogonEnded:
    case StoreOutcome::Unanswered: return answer.box;
    case StoreOutcome::Refused: break;
    }
    // A profile deleted elsewhere makes the server refuse the list: it is named; and so is
    // the group when it is what has gone.
    QStringList gone;
    if (const auto client = connectionOf(Server_); client && group_) {
        if (reportGroupListing(*client, Group_) == Listing::Missing)
            return ui::MessageBoxRequest{
                withGoneObject(failure, QStringLiteral("The report group ") + Group_), ui::vbOKOnly,
                QString()};
        // Entries are named gone only when both lists were read whole.
        std::int32_t listStatus = -1;
        const std::optional<QStringList> listed = reportProfileNames(*Server_, &listStatus);
        const std::optional<QStringList> assigned = groupProfiles(group_);
        if (listed && listStatus == 0 && assigned) gone = goneFrom(*assigned, *listed);
    }
    return ui::MessageBoxRequest{
        answer.boxText(withGoneEntries(failure, gone, QStringLiteral("report profile"),
                                       QStringLiteral("report profiles"),
                                       QStringLiteral("\"Assigned Profiles\""))),
        ui::vbOKOnly, QString()};
}

GroupAddAnswer frmGroupProfileMaintLogic::Add(const QString& name)
{
    GroupAddAnswer out;
    const auto client = connectionOf(Server_);
    if (!client || !group_) return out;
    const Listing listing = reportGroupListing(*client, name);
    if (listing == Listing::Listed) {
        out.message =
            ui::MessageBoxRequest{QStringLiteral("Enter a New Group Name"), ui::vbExclamation,
                                  QStringLiteral("Group Already Exists")};
        out.selectName = true;
        return out;
    }
    // A lookup that failed says nothing about the name: the store would replace the
    // profiles of another administrator's group of that name.
    if (listing == Listing::Unknown) {
        out.message = ui::MessageBoxRequest{
            unaskedNameText(client, QStringLiteral("a report group named ") + name),
            ui::vbExclamation, QString()};
        out.selectName = true;
        return out;
    }
    // The new group goes through the record store: one another administrator made of this
    // name meanwhile takes this dialog's profiles beside its own.
    const std::optional<QStringList> profiles = groupProfiles(group_);
    if (!profiles) {
        out.message = failureBox(QStringLiteral("New Group Add Failure"), client, ui::vbOKOnly);
        return out;
    }
    const StoreAnswer answer = storeGroupProfiles(
        *Server_, name, true, std::nullopt, *profiles,
        [](const ui::MessageBoxRequest&) { return static_cast<int>(ui::vbCancel); });
    if (answer.outcome == StoreOutcome::Refused) {
        out.message = ui::MessageBoxRequest{answer.boxText(QStringLiteral("New Group Add Failure")),
                                            ui::vbOKOnly, QString()};
        return out;
    }
    if (!answer.stored()) {
        out.message = answer.box;
        return out;
    }
    OKay_ = true;
    return out;
}

} // namespace desk
