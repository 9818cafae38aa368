#include "desk/indexdefs/frmMasterIndexDefLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/FailureBox.h"
#include "desk/common/ServerCall.h"
#include "desk/common/WholeRead.h"
#include "desk/common/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/IndexDefHandedOut.h"
#include "desk/server/IndexDefWalk.h"
#include "desk/server/IndexFieldMembers.h"
#include "desk/server/RecordStoreMasterIndex.h"
#include "platform/ui/MousePointer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

using qvlink::IIndexDef;
using qvlink::IIndexFld;
using qvlink::IMasterIndexAssignedProfIndex;
using qvlink::IMasterIndexDef;
using qvlink::IMasterIndexFld;
using qvlink::IReportProfile;
namespace fm = fieldmembers;

namespace {

// A report index is offered only while its key fits the master index's 50 characters.
constexpr std::int32_t kLongestKey = 50;

ui::MessageBoxRequest okBox(const QString& text, std::int32_t icon)
{
    return ui::MessageBoxRequest{text, ui::vbOKOnly | icon, QString()};
}
ui::MessageBoxRequest error(const QString& text)
{
    return okBox(text, ui::vbCritical);
}
ui::MessageBoxRequest warning(const QString& text)
{
    return okBox(text, ui::vbExclamation);
}

com::ComPtr<IReportProfile> reportDefinition(qvlink::IClient& client, const QString& name)
{
    return handedBy<IReportProfile>(client, &qvlink::IClient::GetReportDefinition,
                                    toBstr(name).get());
}

com::ComPtr<IIndexDef> indexDefinition(IReportProfile& profile, std::int32_t number)
{
    return handedBy<IIndexDef>(profile, &IReportProfile::GetIndexDefinition, number);
}

com::ComPtr<IMasterIndexAssignedProfIndex> firstAssigned(IMasterIndexDef& definition)
{
    return handedBy<IMasterIndexAssignedProfIndex>(definition,
                                                   &IMasterIndexDef::GetFirstAssignedProfileIndex);
}

using Assignment = MasterIndexAssignment;

// Whether the profile holds an index of that number; nothing when its list could not be read
// whole, which says nothing either way.
std::optional<bool> hasIndex(IReportProfile& profile, std::int32_t number)
{
    bool found = false;
    WholeRead read;
    const bool walked = walkDefinitions(profile, [&](const com::ComPtr<IIndexDef>& definition) {
        found = read.value(*definition, &IIndexDef::get_IndexNumber) == number || found;
    });
    if (read.failed() || !walked) return std::nullopt;
    return found;
}

// The fields of an index definition or of the master index, read whole; nothing when the
// list broke off.
template <class I, class O>
std::optional<std::vector<com::ComPtr<I>>>
fieldsOf(O& owner, win::HRESULT (O::*first)(com::VARIANT*, std::int32_t*),
         win::HRESULT (O::*next)(com::VARIANT*, std::int32_t*))
{
    return readObjects<I>([&](com::VARIANT* item) { return serverCall(owner, first, item); },
                          [&](com::VARIANT* item) { return serverCall(owner, next, item); });
}

void addOnce(Boxes& boxes, const ui::MessageBoxRequest& request)
{
    if (std::none_of(boxes.begin(), boxes.end(), [&](const ui::MessageBoxRequest& shown) {
            return shown.text == request.text;
        }))
        boxes.push_back(request);
}

} // namespace

QString frmMasterIndexDefLogic::typeText(const QString& type)
{
    if (type == QLatin1String("P") || type == QLatin1String("p")) return QStringLiteral("Page");
    if (type == QLatin1String("D") || type == QLatin1String("d")) return QStringLiteral("Detailed");
    return QStringLiteral("Unknown");
}

qvlink::IClient* frmMasterIndexDefLogic::connection() const
{
    return Server_ ? Server_->ServerConnection() : nullptr;
}

frmMasterIndexDefLogic::LoadAnswer frmMasterIndexDefLogic::Load()
{
    LoadAnswer answer;
    qvlink::IClient* client = connection();
    if (!client) {
        answer.boxes.push_back(error(QStringLiteral("Server object is required")));
        answer.closes = true;
        return answer;
    }
    // A list of reports cut short is told, not offered as the server's: the assignments the
    // definition holds can still be seen and removed.
    if (!loadReports())
        answer.boxes.push_back(
            error(QStringLiteral("The report profiles could not be read from the server.")));
    if (!MasterIndex_) {
        MasterIndex_ = handedBy<IMasterIndexDef>(client, &qvlink::IClient::CreateMasterIndexDef);
        if (!MasterIndex_) {
            answer.boxes.push_back(
                error(QStringLiteral("Error creating a Master Index Definition.")));
            answer.closes = true;
            return answer;
        }
    }
    // A definition that cannot be read whole could only be stored back as read in part.
    const ServerValue<QString> name = serverRead(MasterIndex_, &IMasterIndexDef::get_Name);
    std::optional<StoredValues> values = name.answered() && !name.value().isEmpty()
                                             ? masterIndexValues(*MasterIndex_)
                                             : std::optional<StoredValues>(StoredValues{});
    if (name.failed() || !values) {
        answer.boxes.push_back(error(failureText(
            QStringLiteral("The Master Index Definition could not be read."), name, connection())));
        answer.closes = true;
        return answer;
    }
    name_ = name.value();
    existing_ = !name_.isEmpty();
    if (existing_) {
        loaded_ = std::move(*values);
        LoadAssignedIndexes(answer);
    }
    return answer;
}

bool frmMasterIndexDefLogic::loadReports()
{
    using Info = qvlink::IReportProfileInfo;
    const ui::BusyCursor busy;
    reports_.clear();
    qvlink::IClient& client = *connection();
    WholeRead read;
    const bool walked = walkObjects<Info>(
        [&](com::VARIANT* item) {
            return serverCall(client, &qvlink::IClient::GetFirstReportProfileInfo, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(client, &qvlink::IClient::GetNextReportProfileInfo, item);
        },
        [&](const com::ComPtr<Info>& info) {
            const QString name = read.text(*info, &Info::get_Name).trimmed();
            const QString description = read.text(*info, &Info::get_Description);
            // Reports the server could not identify are never indexed; the name is compared
            // exactly, so "undef" is an ordinary report.
            if (name == QLatin1String("UNDEF")) return;
            reports_.push_back({name, description, false});
        });
    return !read.failed() && walked;
}

void frmMasterIndexDefLogic::LoadAssignedIndexes(LoadAnswer& answer)
{
    const ui::BusyCursor busy;
    qvlink::IClient& client = *connection();
    if (!firstAssigned(*MasterIndex_)) {
        answer.boxes.push_back(error(QStringLiteral("Error getting Assigned Profile Indexes.")));
        return;
    }
    const std::optional<std::vector<Assignment>> entries = assignmentsOf(*MasterIndex_);
    if (!entries) {
        answer.boxes.push_back(error(QStringLiteral("Error getting Assigned Profile Indexes.")));
        return;
    }
    // Every assignment is listed with the profile name and index number the definition
    // holds, also when its profile or index is gone or cannot be read: Remove must be able to
    // take it out, and the ones after it must still be shown.
    for (const Assignment& entry : *entries)
        assigned_.push_back(
            assignedRow(client, entry.profile, entry.number, entry.versions, answer.boxes));
    const Boxes refreshed = RefreshAvailableIndexes([this] {
        QStringList selected;
        for (const MasterReportRow& report : reports_)
            if (report.selected) selected << report.name;
        return selected;
    }());
    answer.boxes.insert(answer.boxes.end(), refreshed.begin(), refreshed.end());
    answer.promptsEnabled = !assigned_.empty();
}

MasterAssignedRow frmMasterIndexDefLogic::assignedRow(qvlink::IClient& client,
                                                      const QString& profileName,
                                                      std::int32_t number, std::int32_t versions,
                                                      Boxes& boxes)
{
    MasterAssignedRow row{profileName, {}, {}, {}, versions, number};
    const QString numbered = QStringLiteral("index ") + QString::number(number);
    const auto profile = reportDefinition(client, profileName);
    if (!profile) {
        // Gone only when the server's whole list lacks it; the list read at loading may
        // have ended early on a failure.
        const bool listed = reportProfileListing(client, profileName) != Listing::Missing;
        row.missing = !listed;
        row.description = listed ? QStringLiteral("(cannot be read)")
                                 : QStringLiteral("(report profile missing)");
        row.index = QLatin1Char('(') + numbered + QLatin1Char(')');
        if (listed) addOnce(boxes, error(QStringLiteral("Error getting Report Profile.")));
        return row;
    }
    WholeRead read;
    const QString description = read.text(*profile, &IReportProfile::get_Description);
    const QString pcName = read.text(*profile, &IReportProfile::get_PcRptName).trimmed();
    if (read.failed()) {
        row.description = QStringLiteral("(cannot be read)");
        row.index = QLatin1Char('(') + numbered + QLatin1Char(')');
        addOnce(boxes, error(QStringLiteral("Error getting Report Profile.")));
        return row;
    }
    row.description = description;
    for (MasterReportRow& report : reports_)
        if (report.name == pcName) {
            report.selected = true;
            break;
        }
    const auto definition = indexDefinition(*profile, number);
    if (!definition) {
        // Gone only when the profile's whole list of indexes lacks it.
        row.missing = hasIndex(*profile, number) == std::optional<bool>(false);
        row.index =
            QLatin1Char('(') + numbered +
            (row.missing ? QStringLiteral(" missing)") : QStringLiteral(" cannot be read)"));
        if (!row.missing) addOnce(boxes, error(QStringLiteral("Error getting Index Definition.")));
        return row;
    }
    // The number may have been given to a new index of another layout since the assignment
    // was stored: that index is not the one assigned, which is gone.
    if (!sameLayout(*definition, boxes, Layout::Keys).value_or(true)) {
        row.missing = true;
        row.index = QLatin1Char('(') + numbered + QStringLiteral(" replaced)");
        return row;
    }
    WholeRead named;
    const QString index = named.text(*definition, &IIndexDef::get_Name);
    const QString type = named.text(*definition, &IIndexDef::get_Type);
    if (named.failed()) {
        row.index = QLatin1Char('(') + numbered + QStringLiteral(" cannot be read)");
        addOnce(boxes, error(QStringLiteral("Error getting Index Definition.")));
        return row;
    }
    row.index = index;
    row.type = typeText(type);
    return row;
}

Boxes frmMasterIndexDefLogic::RefreshAvailableIndexes(const QStringList& selectedReports)
{
    const ui::BusyCursor busy;
    Boxes boxes;
    available_.clear();
    qvlink::IClient* client = connection();
    if (!client) return boxes;
    // Each report is offered on its own: one that cannot be read, or that another user
    // deleted, is told and the reports after it are still offered.
    for (const QString& report : selectedReports) {
        const auto profile = reportDefinition(*client, report);
        if (!profile) {
            // Gone only when the server's list says so; any other failure is a read error.
            if (reportProfileListing(*client, report) == Listing::Missing)
                boxes.push_back(
                    {deletedElsewhereText(QStringLiteral("The report profile ") + report.trimmed()),
                     ui::vbExclamation, QString()});
            else
                boxes.push_back(
                    error(QStringLiteral("Error getting Report Profile Definition for Report: ") +
                          report));
            continue;
        }
        WholeRead read;
        const std::int32_t count = read.value(*profile, &IReportProfile::get_IndexDefCnt);
        const QString name = read.text(*profile, &IReportProfile::get_PcRptName);
        if (read.failed()) {
            boxes.push_back(error(
                QStringLiteral("Error getting Report Profile Definition for Report: ") + report));
            continue;
        }
        if (count < 1) continue;
        bool any = false;
        std::vector<MasterAvailableRow> offered;
        const bool walked =
            walkDefinitions(*profile, [&](const com::ComPtr<IIndexDef>& definition) {
                any = true;
                if (!IsIndexEligible(name, *definition, boxes)) return;
                MasterAvailableRow row;
                row.profile = name;
                row.index = read.text(*definition, &IIndexDef::get_Name);
                row.type = typeText(read.text(*definition, &IIndexDef::get_Type));
                row.indexNumber = read.value(*definition, &IIndexDef::get_IndexNumber);
                offered.push_back(std::move(row));
            });
        // A list of indexes that broke off offers none of the report's: the part read is
        // not all it holds.
        if (read.failed() || !walked || !any) {
            boxes.push_back(
                error(QStringLiteral("Error getting Index Definitions for the Report: ") + name));
            continue;
        }
        available_.insert(available_.end(), offered.begin(), offered.end());
    }
    return boxes;
}

bool frmMasterIndexDefLogic::IsIndexEligible(const QString& profile, IIndexDef& definition,
                                             Boxes& boxes)
{
    WholeRead read;
    const std::int32_t fields = read.value(definition, &IIndexDef::get_FieldCount);
    const std::int32_t number = read.value(definition, &IIndexDef::get_IndexNumber);
    std::int64_t keyLength = 0;
    for (std::int32_t field = 1; !read.failed() && field <= fields; ++field) {
        std::int32_t length = 0;
        if (serverInvoke(definition, &IIndexDef::get_FieldLength, field, &length).failed()) {
            addOnce(boxes, error(QStringLiteral("Error getting Index Fields.")));
            return false;
        }
        keyLength += length;
    }
    if (read.failed()) {
        addOnce(boxes, error(QStringLiteral("Error getting Index Fields.")));
        return false;
    }
    if (keyLength > kLongestKey) return false;
    // The definition decides, not the shown rows, which may lag behind it.
    const std::optional<std::vector<Assignment>> entries = assignmentsOf(*MasterIndex_);
    if (!entries) {
        addOnce(boxes, error(QStringLiteral("Error getting Assigned Profile Indexes.")));
        return false;
    }
    if (entries->empty()) return true;
    const ServerValue<std::int32_t> masterFields =
        serverRead(MasterIndex_, &IMasterIndexDef::get_FieldCount);
    if (masterFields.failed()) {
        addOnce(boxes, error(QStringLiteral("Error getting Master Index Fields.")));
        return false;
    }
    if (masterFields.value() != fields || masterFields.value() == 0) return false;
    if (holds(*entries, profile, number)) return false;
    return sameLayout(definition, boxes, Layout::Exact).value_or(false);
}

std::optional<bool> frmMasterIndexDefLogic::sameLayout(IIndexDef& definition, Boxes& boxes,
                                                       Layout layout)
{
    const ServerValue<std::int32_t> fields = serverRead(definition, &IIndexDef::get_FieldCount);
    if (fields.failed()) {
        addOnce(boxes, error(QStringLiteral("Error getting Index Fields.")));
        return std::nullopt;
    }
    const ServerValue<std::int32_t> masterFields =
        serverRead(MasterIndex_, &IMasterIndexDef::get_FieldCount);
    if (masterFields.failed()) {
        addOnce(boxes, error(QStringLiteral("Error getting Master Index Fields.")));
        return std::nullopt;
    }
    if (layout == Layout::Exact ? masterFields.value() != fields.value()
                                : fields.value() < masterFields.value())
        return false;
    if (masterFields.value() == 0) return true;
    const auto indexFields = fieldsOf<IIndexFld>(definition, &IIndexDef::GetFirstIndexField,
                                                 &IIndexDef::GetNextIndexField);
    if (!indexFields) {
        addOnce(boxes, error(QStringLiteral("Error getting Index Fields.")));
        return std::nullopt;
    }
    const auto master = fieldsOf<IMasterIndexFld>(
        *MasterIndex_, &IMasterIndexDef::GetFirstIndexField, &IMasterIndexDef::GetNextIndexField);
    if (!master) {
        addOnce(boxes, error(QStringLiteral("Error getting Master Index Fields.")));
        return std::nullopt;
    }
    // Pair by pair, as far as both lists go.
    WholeRead read;
    bool same = true;
    for (std::size_t at = 0; at < indexFields->size() && at < master->size(); ++at) {
        IIndexFld& field = *(*indexFields)[at];
        IMasterIndexFld& key = *(*master)[at];
        same = same &&
               read.value(key, &IMasterIndexFld::get_Type) ==
                   read.value(field, &IIndexFld::get_Type) &&
               read.value(key, &IMasterIndexFld::get_Length) ==
                   read.value(field, &IIndexFld::get_Length);
    }
    if (read.failed()) {
        addOnce(boxes, error(QStringLiteral("Error getting Index Fields.")));
        return std::nullopt;
    }
    return same;
}

void frmMasterIndexDefLogic::rollBack(const MasterAvailableRow& row, Boxes& boxes)
{
    // Removing the last assignment takes the master fields with it, so a failed first
    // assignment leaves no fields behind either. One the definition does not give up would
    // be stored unseen: the user hears it, and Cancel leaves the stored definition as it was.
    if (serverCall(MasterIndex_, &IMasterIndexDef::RemoveAssignedProfileIndex,
                   toBstr(row.profile).get(), row.indexNumber)
            .failed())
        boxes.push_back(error(QStringLiteral("The index ") + row.index +
                              QStringLiteral(" of report ") + row.profile +
                              QStringLiteral(" could not be taken out of the Master Index "
                                             "Definition again. Cancel to leave the definition "
                                             "as it is stored.")));
}

bool frmMasterIndexDefLogic::createMasterFields(IReportProfile& profile,
                                                const MasterAvailableRow& row, Boxes& boxes)
{
    const auto definition = indexDefinition(profile, row.indexNumber);
    if (!definition) {
        boxes.push_back(okBox(QStringLiteral("Error getting Index Definition."), 0));
        return false;
    }
    const auto fields = fieldsOf<IIndexFld>(*definition, &IIndexDef::GetFirstIndexField,
                                            &IIndexDef::GetNextIndexField);
    if (!fields) {
        boxes.push_back(error(QStringLiteral("Error getting Index Fields.")));
        return false;
    }
    for (const com::ComPtr<IIndexFld>& field : *fields) {
        const auto master =
            handedBy<IMasterIndexFld>(MasterIndex_, &IMasterIndexDef::CreateIndexField);
        WholeRead read;
        const QString name = read.text(*field, &IIndexFld::get_Name);
        const std::int32_t length = read.value(*field, &IIndexFld::get_Length);
        const std::int32_t order = read.value(*field, &IIndexFld::get_OrderNum);
        const std::int32_t type = read.value(*field, &IIndexFld::get_Type);
        // A master field made in part would key the index by something nobody chose.
        if (read.failed() || !master || !fm::write(*master, &IMasterIndexFld::put_Name, name) ||
            !fm::write(*master, &IMasterIndexFld::put_DisplayText, name) ||
            !fm::write(*master, &IMasterIndexFld::put_Length, length) ||
            !fm::write(*master, &IMasterIndexFld::put_OrderNumber, order) ||
            !fm::write(*master, &IMasterIndexFld::put_Type, type)) {
            boxes.push_back(error(QStringLiteral("Error creating Master Index Field.")));
            return false;
        }
    }
    return true;
}

frmMasterIndexDefLogic::AssignAnswer
frmMasterIndexDefLogic::Assign(const MasterAvailableRow& row, std::int32_t versions,
                               const QStringList& selectedReports)
{
    using A = IMasterIndexAssignedProfIndex;
    AssignAnswer answer;
    const std::optional<std::vector<Assignment>> entries = assignmentsOf(*MasterIndex_);
    if (!entries) {
        answer.boxes.push_back(error(QStringLiteral("Error getting Assigned Profile Indexes.")));
        return answer;
    }
    // The offered list may be older than the definition; one assignment is never held twice.
    if (holds(*entries, row.profile, row.indexNumber)) {
        answer.boxes.push_back(warning(QStringLiteral("The index ") + row.index +
                                       QStringLiteral(" of report ") + row.profile +
                                       QStringLiteral(" is already assigned.")));
        const Boxes refreshed = RefreshAvailableIndexes(selectedReports);
        answer.boxes.insert(answer.boxes.end(), refreshed.begin(), refreshed.end());
        answer.refreshed = true;
        return answer;
    }
    const auto entry = handedBy<A>(MasterIndex_, &IMasterIndexDef::NewAssignedProfileIndex);
    if (!entry) {
        answer.boxes.push_back(error(QStringLiteral("Error Assigning Index.")));
        return answer;
    }
    if (!fm::write(*entry, &A::put_IndexNumber, row.indexNumber) ||
        !fm::write(*entry, &A::put_ProfileName, row.profile) ||
        !fm::write(*entry, &A::put_VersionsToKeep, versions)) {
        answer.boxes.push_back(error(QStringLiteral("Error Assigning Index.")));
        rollBack(row, answer.boxes);
        return answer;
    }
    qvlink::IClient* client = connection();
    const auto profile = client ? reportDefinition(*client, row.profile) : nullptr;
    WholeRead read;
    const QString description =
        profile ? read.text(*profile, &IReportProfile::get_Description) : QString();
    if (read.failed() || !profile) {
        answer.boxes.push_back(okBox(QStringLiteral("Error getting Report Profile."), 0));
        rollBack(row, answer.boxes);
        return answer;
    }
    const ServerValue<std::int32_t> masterFields =
        serverRead(MasterIndex_, &IMasterIndexDef::get_FieldCount);
    if (masterFields.failed()) {
        answer.boxes.push_back(error(QStringLiteral("Error getting Master Index Fields.")));
        rollBack(row, answer.boxes);
        return answer;
    }
    if (masterFields.value() == 0 && !createMasterFields(*profile, row, answer.boxes)) {
        rollBack(row, answer.boxes);
        return answer;
    }
    assigned_.push_back({row.profile, description, row.index, row.type, versions, row.indexNumber});
    const Boxes refreshed = RefreshAvailableIndexes(selectedReports);
    answer.boxes.insert(answer.boxes.end(), refreshed.begin(), refreshed.end());
    answer.assigned = true;
    DefinitionChanged_ = true;
    return answer;
}

Boxes frmMasterIndexDefLogic::Remove(const std::vector<std::size_t>& rows,
                                     const QStringList& selectedReports)
{
    std::vector<std::pair<QString, std::int32_t>> removing;
    for (const std::size_t at : rows)
        if (at < assigned_.size())
            removing.emplace_back(assigned_[at].profile, assigned_[at].indexNumber);
    Boxes refused;
    for (const auto& [profile, number] : removing) {
        // A row whose entry the definition does not give up stays, and is told, so the list
        // never shows less than what OK stores. The definition gives up the first entry of
        // that profile and index, so the first such row goes, and the list keeps mirroring it.
        if (serverCall(MasterIndex_, &IMasterIndexDef::RemoveAssignedProfileIndex,
                       toBstr(profile).get(), number)
                .failed()) {
            addOnce(refused, error(QStringLiteral("Error removing Assigned Index.")));
            continue;
        }
        const auto first =
            std::find_if(assigned_.begin(), assigned_.end(), [&](const MasterAssignedRow& row) {
                return row.profile == profile && row.indexNumber == number;
            });
        if (first != assigned_.end()) assigned_.erase(first);
    }
    DefinitionChanged_ = true;
    const Boxes refreshed = RefreshAvailableIndexes(selectedReports);
    refused.insert(refused.end(), refreshed.begin(), refreshed.end());
    return refused;
}

frmMasterIndexDefLogic::PromptsStart frmMasterIndexDefLogic::startPrompts() const
{
    PromptsStart start;
    const auto entry = firstAssigned(*MasterIndex_);
    if (!entry) {
        start.box = error(QStringLiteral("Error getting Assigned Profile Indexes."));
        return start;
    }
    WholeRead read;
    const QString name = read.text(*entry, &IMasterIndexAssignedProfIndex::get_ProfileName);
    const std::int32_t number = read.value(*entry, &IMasterIndexAssignedProfIndex::get_IndexNumber);
    if (read.failed()) {
        start.box = error(QStringLiteral("Error getting Assigned Profile Indexes."));
        return start;
    }
    qvlink::IClient* client = connection();
    const auto profile = client ? reportDefinition(*client, name) : nullptr;
    if (!profile) {
        start.box = error(QStringLiteral("Error getting Report Profile."));
        return start;
    }
    start.indexDef = indexDefinition(*profile, number);
    if (!start.indexDef) start.box = error(QStringLiteral("Error getting Index Definition."));
    return start;
}

namespace {

std::optional<ui::MessageBoxRequest>
brokenAssignment(qvlink::IClient& client, const std::vector<Assignment>& entries,
                 const std::function<bool(IIndexDef&)>& replaced)
{
    // Checked against the server as it is now, not as the rows showed it at loading: a
    // profile may have come back since. A gone one would be stored as a key that collects
    // nothing, and the server refuses a definition naming a profile it lacks. What cannot be
    // read is no answer either way: the store then decides as it did.
    const QString remove = QStringLiteral("\r\nPlease remove it from the Assigned Report Indexes.");
    for (const Assignment& entry : entries) {
        const QString which = QStringLiteral("Report ") + entry.profile.trimmed() +
                              QStringLiteral(", index ") + QString::number(entry.number);
        const auto profile = reportDefinition(client, entry.profile);
        if (!profile) {
            if (reportProfileListing(client, entry.profile) == Listing::Missing)
                return warning(which + QStringLiteral(": the report profile no longer exists.") +
                               remove);
            continue;
        }
        const auto definition = indexDefinition(*profile, entry.number);
        if (!definition && hasIndex(*profile, entry.number) == std::optional<bool>(false))
            return warning(which + QStringLiteral(": the index no longer exists.") + remove);
        if (definition && replaced(*definition))
            return warning(which +
                           QStringLiteral(": the index was replaced by one of another layout.") +
                           remove);
    }
    return std::nullopt;
}

} // namespace

frmMasterIndexDefLogic::OkAnswer frmMasterIndexDefLogic::OK(const QString& typedName,
                                                            bool recreateAgreed)
{
    OkAnswer answer;
    if (!DefinitionChanged_) {
        answer.closes = true;
        return answer;
    }
    if (!existing_ && typedName.isEmpty()) {
        answer.box = warning(QStringLiteral("Please enter a Master Index name."));
        answer.focus = Focus::Name;
        return answer;
    }
    const std::optional<std::vector<Assignment>> read = assignmentsOf(*MasterIndex_);
    if (!read) {
        answer.box = error(QStringLiteral("Error getting Assigned Profile Indexes."));
        return answer;
    }
    const std::vector<Assignment>& entries = *read;
    if (entries.empty()) {
        answer.box = warning(
            QStringLiteral("Cannot save a Master Index Definition without any Index Fields."));
        return answer;
    }
    // A definition stored earlier may hold one report index twice; it is not stored so again.
    for (auto at = entries.begin(); at != entries.end(); ++at)
        if (holds({entries.begin(), at}, at->profile, at->number)) {
            answer.box =
                warning(QStringLiteral("Report ") + at->profile + QStringLiteral(", index ") +
                        QString::number(at->number) +
                        QStringLiteral(" is assigned twice.\r\nPlease remove one of them."));
            return answer;
        }
    qvlink::IClient* client = connection();
    if (client) {
        Boxes unread;
        answer.box = brokenAssignment(*client, entries, [&](IIndexDef& definition) {
            return !sameLayout(definition, unread, Layout::Keys).value_or(true);
        });
        if (answer.box) return answer;
    }
    if (!existing_ && client) {
        const QString wanted = typedName.trimmed();
        const Listing listing = masterIndexListing(*client, wanted);
        // A list the server did not send says nothing about the name: storing under it
        // could replace another user's definition.
        if (listing == Listing::Unknown) {
            answer.box = warning(unaskedNameText(
                client, QStringLiteral("a Master Index Definition named ") + wanted));
            answer.focus = Focus::Name;
            return answer;
        }
        const bool taken = listing == Listing::Listed;
        if (taken) {
            answer.box = warning(
                QStringLiteral("A Master Index Definition with the same name already exists.\r\n"
                               "Please enter a unique Master Index name"));
            answer.focus = Focus::Name;
            return answer;
        }
        if (!fm::write(*MasterIndex_, &IMasterIndexDef::put_Name, typedName)) {
            answer.box = error(QStringLiteral("Error saving Master Index Definition."));
            return answer;
        }
    }
    // InsertDB stores the definition whole under its name: through the record store it
    // keeps what another client stored since it loaded, and does not bring back one another
    // client deleted unasked. Agreed to bring it back, it is stored as a new one.
    if (!client) {
        answer.box = error(QStringLiteral("Error saving Master Index Definition."));
        return answer;
    }
    const QString key = existing_ ? name_ : typedName;
    std::optional<StoredValues> edited = masterIndexValues(*MasterIndex_);
    if (!edited) {
        answer.box = error(QStringLiteral("Error saving Master Index Definition."));
        return answer;
    }
    std::optional<MasterIndexRecord> loaded;
    if (existing_ && !recreateAgreed) loaded = MasterIndexRecord{{}, loaded_};
    const StoreAnswer stored =
        RecordStore<MasterIndexTraits>::opened(key, std::move(loaded))
            .store(*client, MasterIndexRecord{handleOf(MasterIndex_), std::move(*edited)}, ask_);
    switch (stored.outcome) {
    case StoreOutcome::Stored:
    case StoreOutcome::NothingToStore: break;
    case StoreOutcome::Cancelled: return answer;
    case StoreOutcome::DeletedElsewhere:
        answer.recreate = recreateQuestion(Listing::Missing, MasterIndexTraits::what(key));
        return answer;
    case StoreOutcome::Refused:
        answer.box = error(QStringLiteral("Error saving Master Index Definition."));
        return answer;
    case StoreOutcome::RereadFailed:
    case StoreOutcome::RulesBroken:
    case StoreOutcome::LogonEnded:
    case StoreOutcome::Unanswered: answer.box = stored.box; return answer;
    }
    answer.box = okBox(QStringLiteral("In order to automatically purge Master Index Versions,\r\n"
                                      "the MasterIndexCleanup stored procedure must be\r\n"
                                      "scheduled to be run by SQL Server."),
                       ui::vbInformation);
    answer.closes = true;
    return answer;
}

std::optional<ui::MessageBoxRequest> frmMasterIndexDefLogic::cancelQuestion() const
{
    if (!DefinitionChanged_) return std::nullopt;
    return ui::MessageBoxRequest{QStringLiteral("The Master Index Definition has changed.\r\n\r\n"
                                                "Save Master Index Definition?"),
                                 ui::vbYesNoCancel | ui::vbQuestion, QString()};
}

} // namespace desk
