#include "desk/users/frmGroupProfileMaintLogic.h"

#include "desk/users/RecordStoreGroupProfiles.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ChangedElsewhere.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/NameWalk.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/UserDialogs.h"

namespace desk {

namespace {

// Every report profile of the server; nothing when the list failed.
std::optional<QStringList> allReportProfiles(qvlink::IClient& client, std::int32_t* firstStatus)
{
    com::Variant description;
    return readNames(
        [&](com::VARIANT* name, std::int32_t* s) {
            return client.GetFirstReportProfile(toBstr(QString()).get(), name, &description, s);
        },
        [&](com::VARIANT* name, std::int32_t* s) {
            return client.GetNextReportProfile(name, &description, s);
        },
        firstStatus);
}

} // namespace

void frmGroupProfileMaintLogic::setGroup(const QString& group)
{
    Group_ = group;
    while (Group_.endsWith(u' '))
        Group_.chop(1);
}

GroupProfilesOpening frmGroupProfileMaintLogic::Load()
{
    OKay_ = false;
    group_.reset();
    GroupProfilesOpening out;
    qvlink::IClient* client = connectionOf(Server_);
    if (!client)
        return closingWith<GroupProfilesOpening>(
            criticalBox(QStringLiteral("Server Class is Nothing"), QStringLiteral("Fatal Error")));
    out.group = Group_;
    out.newGroup = Group_.isEmpty();
    com::Variant made;
    std::int32_t istat = -1;
    if (!out.newGroup) {
        if (win::FAILED(client->GetReportGroupInfo(toBstr(Group_).get(), &made, &istat)))
            istat = -1;
        if (istat == 0) group_ = objectOf<qvlink::IReportGroupInfo>(made);
        if (!group_)
            return closingWith<GroupProfilesOpening>(statusBox(
                client, istat == 0 ? -1 : istat, QStringLiteral("Get Report Group Info Failure")));
        const auto group = group_;
        const std::optional<QStringList> assigned =
            readNames([group](com::VARIANT* n,
                              std::int32_t* s) { return group->GetFirstReportProfileName(n, s); },
                      [group](com::VARIANT* n, std::int32_t* s) {
                          return group->GetNextReportProfileName(n, s);
                      },
                      &istat);
        // A report group always has a profile: one without cannot be edited here.
        if (!assigned || istat != 0)
            return closingWith<GroupProfilesOpening>(
                statusBox(client, istat, QStringLiteral("Get Profile in Group Info Failure")));
        out.assigned = *assigned;
        loaded_ = out.assigned;
    } else {
        // Without the empty group object nothing could be created: the dialog says so.
        if (win::FAILED(client->CreateReportGroupInfo(&made, &istat))) istat = -1;
        if (istat == 0) group_ = objectOf<qvlink::IReportGroupInfo>(made);
        if (!group_)
            return closingWith<GroupProfilesOpening>(
                statusBox(client, istat == 0 ? -1 : istat,
                          QStringLiteral("Create Report Group Info Failure")));
    }

    // A list that failed part way is no list to offer: what it left out would look unheld.
    const std::optional<QStringList> available = allReportProfiles(*client, &istat);
    if (!available)
        return closingWith<GroupProfilesOpening>(
            failedReadBox(client, QStringLiteral("Unable to get report profile list.")));
    if (istat != 0)
        return closingWith<GroupProfilesOpening>(
            statusBox(client, istat, QStringLiteral("Get First Report Profile Failure")));
    out.available = *available;
    sortByCharacterCode(out.assigned);
    sortByCharacterCode(out.available);
    if (const auto missing = pruneAssigned(out.assigned, out.available))
        return closingWith<GroupProfilesOpening>(
            criticalBox(QStringLiteral("Assigned profile: ") + *missing +
                            QStringLiteral(" not found in profile table"),
                        QStringLiteral("Fatal Logic Error")));
    return out;
}

void frmGroupProfileMaintLogic::Assign(const QString& name)
{
    std::int32_t istat = -1;
    if (group_) (void)group_->AssignReportProfile(toBstr(name).get(), &istat);
}

void frmGroupProfileMaintLogic::Remove(const QString& name)
{
    std::int32_t istat = -1;
    if (group_) (void)group_->UnassignReportProfile(toBstr(name).get(), &istat);
}

namespace {

std::int32_t updated(qvlink::IReportGroupInfo* group)
{
    std::int32_t istat = -1;
    if (!group || win::FAILED(group->Update(&istat))) return -1;
    return istat;
}

} // namespace

std::optional<ui::MessageBoxRequest> frmGroupProfileMaintLogic::OK()
{
    const QString failure = QStringLiteral("Assign Profiles to Group Update Failure");
    // The list goes to the server whole: through the record store, which builds it on the
    // list as the server holds it now, with this dialog's moves, so that another
    // administrator's moves since it opened stay.
    qvlink::IClient* client = connectionOf(Server_);
    const std::optional<QStringList> edited =
        group_ ? readNames([&](com::VARIANT* n,
                               std::int32_t* s) { return group_->GetFirstReportProfileName(n, s); },
                           [&](com::VARIANT* n, std::int32_t* s) {
                               return group_->GetNextReportProfileName(n, s);
                           })
               : std::nullopt;
    const QString what = QStringLiteral("The report group ") + Group_;
    if (!client || !edited) return rereadFailure(what, failure);
    const StoreAnswer answer = RecordStore<GroupProfilesTraits>::opened(Group_, loaded_)
                                   .store(*client, *edited, [](const ui::MessageBoxRequest&) {
                                       return static_cast<int>(ui::vbCancel);
                                   });
    switch (answer.outcome) {
    case StoreOutcome::Stored:
    case StoreOutcome::NothingToStore: OKay_ = true; return std::nullopt;
    case StoreOutcome::DeletedElsewhere:
        return ui::MessageBoxRequest{withGoneObject(failure, what), ui::vbOKOnly, QString()};
    case StoreOutcome::Cancelled:
    case StoreOutcome::RereadFailed:
    case StoreOutcome::RulesBroken: return answer.box;
    case StoreOutcome::Refused: break;
    }
    // A profile deleted elsewhere makes the server refuse the list: it is named; and so is
    // the group when it is what has gone.
    QStringList gone;
    if (qvlink::IClient* client = connectionOf(Server_); client && group_) {
        if (reportGroupListing(*client, Group_) == Listing::Missing)
            return ui::MessageBoxRequest{
                withGoneObject(failure, QStringLiteral("The report group ") + Group_), ui::vbOKOnly,
                QString()};
        // Entries are named gone only when both lists were read whole.
        std::int32_t listStatus = -1;
        const std::optional<QStringList> listed = allReportProfiles(*client, &listStatus);
        const std::optional<QStringList> assigned =
            readNames([&](com::VARIANT* n,
                          std::int32_t* s) { return group_->GetFirstReportProfileName(n, s); },
                      [&](com::VARIANT* n, std::int32_t* s) {
                          return group_->GetNextReportProfileName(n, s);
                      });
        if (listed && listStatus == 0 && assigned) gone = goneFrom(*assigned, *listed);
    }
    return ui::MessageBoxRequest{withGoneEntries(failure, gone, QStringLiteral("report profile"),
                                                 QStringLiteral("report profiles"),
                                                 QStringLiteral("\"Assigned Profiles\"")),
                                 ui::vbOKOnly, QString()};
}

GroupAddAnswer frmGroupProfileMaintLogic::Add(const QString& name)
{
    GroupAddAnswer out;
    qvlink::IClient* client = connectionOf(Server_);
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
        out.message =
            ui::MessageBoxRequest{unaskedNameText(QStringLiteral("a report group named ") + name),
                                  ui::vbExclamation, QString()};
        out.selectName = true;
        return out;
    }
    (void)group_->put_Name(toBstr(name).get());
    if (updated(group_.get()) != 0) {
        out.message =
            ui::MessageBoxRequest{QStringLiteral("New Group Add Failure"), ui::vbOKOnly, QString()};
        return out;
    }
    OKay_ = true;
    return out;
}

} // namespace desk
