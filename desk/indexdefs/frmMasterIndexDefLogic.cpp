#include "desk/indexdefs/frmMasterIndexDefLogic.h"

#include "desk/server/DeletedElsewhere.h"
#include "desk/server/MainMasterIndexes.h"
#include "desk/server/MasterIndexDefEditing.h"
#include "desk/server/RecordStoreMasterIndex.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MousePointer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

namespace {

// A report index is offered only while its key fits the master index's 50 characters.
constexpr std::int32_t kLongestKey = 50;

ui::MessageBoxRequest okBox(const QString& text, std::int32_t icon)
{
    return ui::MessageBoxRequest{text, ui::vbOKOnly | icon, QString()};
}
ui::MessageBoxRequest warning(const QString& text)
{
    return okBox(text, ui::vbExclamation);
}
// A failed call among the boxes of an action, with the critical icon unless `icon` says
// otherwise: the window reports the lost connection in the first of them, whatever its icon.
ActionBox error(const QString& text, std::int32_t icon = ui::vbCritical)
{
    return ActionBox::failure(okBox(text, icon));
}
// The one box of an action that shows at most one, when a call failed: it reports the
// connections' state as it is made.
ui::MessageBoxRequest failedOver(CallRoute route, const QString& text)
{
    return failureBox(text, route, ui::vbOKOnly | ui::vbCritical);
}

using Assignment = MasterIndexAssignment;

void addOnce(Boxes& boxes, const ActionBox& box)
{
    if (std::none_of(boxes.begin(), boxes.end(), [&](const ActionBox& shown) {
            return shown.request().text == box.request().text;
        }))
        boxes.push_back(box);
}

} // namespace

QString frmMasterIndexDefLogic::typeText(const QString& type)
{
    if (type == QLatin1String("P") || type == QLatin1String("p")) return QStringLiteral("Page");
    if (type == QLatin1String("D") || type == QLatin1String("d")) return QStringLiteral("Detailed");
    return QStringLiteral("Unknown");
}

CallRoute frmMasterIndexDefLogic::connection() const
{
    return Server_ ? Server_->ServerConnection() : nullptr;
}

frmMasterIndexDefLogic::LoadAnswer frmMasterIndexDefLogic::Load()
{
    LoadAnswer answer;
    if (!connection().logon) {
        answer.boxes.push_back(error(QStringLiteral("Server object is required")));
        answer.closes = true;
        return answer;
    }
    // A list of reports cut short is reported, not offered as the server's: the assignments the
    // definition holds can still be seen and removed.
    if (!loadReports())
        answer.boxes.push_back(
            error(QStringLiteral("The report profiles could not be read from the server.")));
    if (!MasterIndex_) {
        // Logged off meanwhile, nothing is asked: no definition is made.
        if (Server_->LoggedOn()) {
            ServerValue<MasterIndexDefHandle> made = newMasterIndexDefinition(*Server_);
            if (made.answered()) MasterIndex_ = made.take();
        }
        if (!MasterIndex_) {
            answer.boxes.push_back(
                error(QStringLiteral("Error creating a Master Index Definition.")));
            answer.closes = true;
            return answer;
        }
    }
    // A definition that cannot be read whole could only be stored back as read in part.
    const ServerValue<QString> name = masterIndexNameOf(MasterIndex_);
    std::optional<StoredValues> values = name.answered() && !name.value().isEmpty()
                                             ? masterIndexValues(MasterIndex_)
                                             : std::optional<StoredValues>(StoredValues{});
    if (name.failed() || !values) {
        answer.boxes.push_back(ActionBox::failure(
            failureOf(QStringLiteral("The Master Index Definition could not be read."), name,
                      connection(), ui::vbOKOnly | ui::vbCritical)));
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
    const ui::BusyCursor busy;
    reports_.clear();
    const ReportProfileInfos read = reportProfileInfos(*Server_);
    for (const ReportProfileInfos::Info& info : read.infos) {
        const QString name = info.name.trimmed();
        // Reports the server could not identify are never indexed; the name is compared
        // exactly, so "undef" is an ordinary report.
        if (name == QLatin1String("UNDEF")) continue;
        reports_.push_back({name, info.description, false});
    }
    return read.whole;
}

void frmMasterIndexDefLogic::LoadAssignedIndexes(LoadAnswer& answer)
{
    const ui::BusyCursor busy;
    if (!firstAssignmentHandedOut(MasterIndex_)) {
        answer.boxes.push_back(error(QStringLiteral("Error getting Assigned Profile Indexes.")));
        return;
    }
    const std::optional<std::vector<Assignment>> entries = assignmentsOf(MasterIndex_);
    if (!entries) {
        answer.boxes.push_back(error(QStringLiteral("Error getting Assigned Profile Indexes.")));
        return;
    }
    // Every assignment is listed with the profile name and index number the definition
    // holds, also when its profile or index is gone or cannot be read: Remove must be able to
    // take it out, and the ones after it must still be shown.
    for (const Assignment& entry : *entries)
        assigned_.push_back(assignedRow(entry.profile, entry.number, entry.versions, answer.boxes));
    const Boxes refreshed = RefreshAvailableIndexes([this] {
        QStringList selected;
        for (const MasterReportRow& report : reports_)
            if (report.selected) selected << report.name;
        return selected;
    }());
    answer.boxes.insert(answer.boxes.end(), refreshed.begin(), refreshed.end());
    answer.promptsEnabled = !assigned_.empty();
}

MasterAssignedRow frmMasterIndexDefLogic::assignedRow(const QString& profileName,
                                                      std::int32_t number, std::int32_t versions,
                                                      Boxes& boxes)
{
    MasterAssignedRow row{profileName, {}, {}, {}, versions, number};
    const QString numbered = QStringLiteral("index ") + QString::number(number);
    const ReportProfileHandle profile = reportDefinitionNamed(*Server_, profileName);
    if (!profile) {
        // Gone only when the server's whole list lacks it; the list read at loading may
        // have ended early on a failure.
        const bool listed =
            reportProfileListing(*connection().logon, profileName) != Listing::Missing;
        row.missing = !listed;
        row.description = listed ? QStringLiteral("(cannot be read)")
                                 : QStringLiteral("(report profile missing)");
        row.index = QLatin1Char('(') + numbered + QLatin1Char(')');
        if (listed) addOnce(boxes, error(QStringLiteral("Error getting Report Profile.")));
        return row;
    }
    const std::optional<ReportProfileTexts> texts = reportProfileTexts(profile);
    if (!texts) {
        row.description = QStringLiteral("(cannot be read)");
        row.index = QLatin1Char('(') + numbered + QLatin1Char(')');
        addOnce(boxes, error(QStringLiteral("Error getting Report Profile.")));
        return row;
    }
    row.description = texts->description;
    const QString pcName = texts->reportName.trimmed();
    for (MasterReportRow& report : reports_)
        if (report.name == pcName) {
            report.selected = true;
            break;
        }
    const IndexDefHandle definition = indexDefinitionNumbered(profile, number);
    if (!definition) {
        // Gone only when the profile's whole list of indexes lacks it.
        row.missing = profileHasIndex(profile, number) == std::optional<bool>(false);
        row.index =
            QLatin1Char('(') + numbered +
            (row.missing ? QStringLiteral(" missing)") : QStringLiteral(" cannot be read)"));
        if (!row.missing) addOnce(boxes, error(QStringLiteral("Error getting Index Definition.")));
        return row;
    }
    // The number may have been given to a new index of another layout since the assignment
    // was stored: that index is not the one assigned, which is gone.
    if (!sameLayout(definition, boxes, Layout::Keys).value_or(true)) {
        row.missing = true;
        row.index = QLatin1Char('(') + numbered + QStringLiteral(" replaced)");
        return row;
    }
    const std::optional<IndexDefinitionSummary> named = indexDefinitionNameAndType(definition);
    if (!named) {
        row.index = QLatin1Char('(') + numbered + QStringLiteral(" cannot be read)");
        addOnce(boxes, error(QStringLiteral("Error getting Index Definition.")));
        return row;
    }
    row.index = named->name;
    row.type = typeText(named->type);
    return row;
}

Boxes frmMasterIndexDefLogic::RefreshAvailableIndexes(const QStringList& selectedReports)
{
    const ui::BusyCursor busy;
    Boxes boxes;
    available_.clear();
    if (!connection().logon) return boxes;
    // Each report is offered on its own: one that cannot be read, or that another user
    // deleted, is reported and the reports after it are still offered.
    for (const QString& report : selectedReports) {
        const ReportProfileHandle profile = reportDefinitionNamed(*Server_, report);
        if (!profile) {
            // Gone only when the server's list says so; any other failure is a read error.
            if (reportProfileListing(*connection().logon, report) == Listing::Missing)
                boxes.push_back(ActionBox::notice(
                    {deletedElsewhereText(QStringLiteral("The report profile ") + report.trimmed()),
                     ui::vbExclamation, QString()}));
            else
                boxes.push_back(
                    error(QStringLiteral("Error getting Report Profile Definition for Report: ") +
                          report));
            continue;
        }
        const std::optional<ReportIndexCount> counted = reportIndexCount(profile);
        if (!counted) {
            boxes.push_back(error(
                QStringLiteral("Error getting Report Profile Definition for Report: ") + report));
            continue;
        }
        const QString& name = counted->reportName;
        if (counted->count < 1) continue;
        bool any = false;
        bool whole = true;
        std::vector<MasterAvailableRow> offered;
        const std::optional<std::vector<IndexDefHandle>> definitions = indexDefinitionsOf(profile);
        for (const IndexDefHandle& definition :
             definitions.value_or(std::vector<IndexDefHandle>())) {
            any = true;
            if (!IsIndexEligible(name, definition, boxes)) continue;
            const std::optional<IndexDefinitionSummary> summary =
                indexDefinitionSummary(definition);
            if (!summary) whole = false;
            MasterAvailableRow row;
            row.profile = name;
            row.index = summary ? summary->name : QString();
            row.type = typeText(summary ? summary->type : QString());
            row.indexNumber = summary ? summary->number : 0;
            offered.push_back(std::move(row));
        }
        // A list of indexes that broke off offers none of the report's: the part read is
        // not all it holds.
        if (!whole || !definitions || !any) {
            boxes.push_back(
                error(QStringLiteral("Error getting Index Definitions for the Report: ") + name));
            continue;
        }
        available_.insert(available_.end(), offered.begin(), offered.end());
    }
    return boxes;
}

bool frmMasterIndexDefLogic::IsIndexEligible(const QString& profile,
                                             const IndexDefHandle& definition, Boxes& boxes)
{
    const std::optional<IndexKeyShape> key = indexKeyShape(definition);
    if (!key) {
        addOnce(boxes, error(QStringLiteral("Error getting Index Fields.")));
        return false;
    }
    if (key->keyLength > kLongestKey) return false;
    // The definition decides, not the shown rows, which may lag behind it.
    const std::optional<std::vector<Assignment>> entries = assignmentsOf(MasterIndex_);
    if (!entries) {
        addOnce(boxes, error(QStringLiteral("Error getting Assigned Profile Indexes.")));
        return false;
    }
    if (entries->empty()) return true;
    const ServerValue<std::int32_t> masterFields = masterIndexFieldCountOf(MasterIndex_);
    if (masterFields.failed()) {
        addOnce(boxes, error(QStringLiteral("Error getting Master Index Fields.")));
        return false;
    }
    if (masterFields.value() != key->fields || masterFields.value() == 0) return false;
    if (holds(*entries, profile, key->number)) return false;
    return sameLayout(definition, boxes, Layout::Exact).value_or(false);
}

std::optional<bool> frmMasterIndexDefLogic::sameLayout(const IndexDefHandle& definition,
                                                       Boxes& boxes, Layout layout)
{
    const ServerValue<std::int32_t> fields = indexFieldCountOf(definition);
    if (fields.failed()) {
        addOnce(boxes, error(QStringLiteral("Error getting Index Fields.")));
        return std::nullopt;
    }
    const ServerValue<std::int32_t> masterFields = masterIndexFieldCountOf(MasterIndex_);
    if (masterFields.failed()) {
        addOnce(boxes, error(QStringLiteral("Error getting Master Index Fields.")));
        return std::nullopt;
    }
    if (layout == Layout::Exact ? masterFields.value() != fields.value()
                                : fields.value() < masterFields.value())
        return false;
    if (masterFields.value() == 0) return true;
    switch (compareFieldShapes(definition, MasterIndex_)) {
    case FieldShapes::Same: return true;
    case FieldShapes::Different: return false;
    case FieldShapes::IndexFieldsUnread:
        addOnce(boxes, error(QStringLiteral("Error getting Index Fields.")));
        return std::nullopt;
    case FieldShapes::MasterFieldsUnread:
        addOnce(boxes, error(QStringLiteral("Error getting Master Index Fields.")));
        return std::nullopt;
    }
    return std::nullopt;
}

void frmMasterIndexDefLogic::rollBack(const MasterAvailableRow& row, Boxes& boxes)
{
    // Removing the last assignment takes the master fields with it, so a failed first
    // assignment leaves no fields behind either. One the definition does not give up would
    // be stored unseen: the user hears it, and Cancel leaves the stored definition as it was.
    if (removeAssignment(MasterIndex_, row.profile, row.indexNumber).failed())
        boxes.push_back(error(QStringLiteral("The index ") + row.index +
                              QStringLiteral(" of report ") + row.profile +
                              QStringLiteral(" could not be taken out of the Master Index "
                                             "Definition again. Cancel to leave the definition "
                                             "as it is stored.")));
}

bool frmMasterIndexDefLogic::createMasterFields(const ReportProfileHandle& profile,
                                                const MasterAvailableRow& row, Boxes& boxes)
{
    switch (makeMasterFields(MasterIndex_, profile, row.indexNumber)) {
    case MasterFieldsMade::Made: return true;
    case MasterFieldsMade::IndexDefinitionUnread:
        boxes.push_back(error(QStringLiteral("Error getting Index Definition."), 0));
        return false;
    case MasterFieldsMade::IndexFieldsUnread:
        boxes.push_back(error(QStringLiteral("Error getting Index Fields.")));
        return false;
    case MasterFieldsMade::FieldNotMade:
        boxes.push_back(error(QStringLiteral("Error creating Master Index Field.")));
        return false;
    }
    return false;
}

frmMasterIndexDefLogic::AssignAnswer
frmMasterIndexDefLogic::Assign(const MasterAvailableRow& row, std::int32_t versions,
                               const QStringList& selectedReports)
{
    AssignAnswer answer;
    const std::optional<std::vector<Assignment>> entries = assignmentsOf(MasterIndex_);
    if (!entries) {
        answer.boxes.push_back(error(QStringLiteral("Error getting Assigned Profile Indexes.")));
        return answer;
    }
    // The offered list may be older than the definition; one assignment is never stored twice.
    if (holds(*entries, row.profile, row.indexNumber)) {
        answer.boxes.push_back(ActionBox::notice(
            warning(QStringLiteral("The index ") + row.index + QStringLiteral(" of report ") +
                    row.profile + QStringLiteral(" is already assigned."))));
        const Boxes refreshed = RefreshAvailableIndexes(selectedReports);
        answer.boxes.insert(answer.boxes.end(), refreshed.begin(), refreshed.end());
        answer.refreshed = true;
        return answer;
    }
    switch (newAssignment(MasterIndex_, row.profile, row.indexNumber, versions)) {
    case AssignmentMade::Made: break;
    case AssignmentMade::NotHandedOut:
        answer.boxes.push_back(error(QStringLiteral("Error Assigning Index.")));
        return answer;
    case AssignmentMade::NotWritten:
        answer.boxes.push_back(error(QStringLiteral("Error Assigning Index.")));
        rollBack(row, answer.boxes);
        return answer;
    }
    const ReportProfileHandle profile =
        connection().logon ? reportDefinitionNamed(*Server_, row.profile) : ReportProfileHandle();
    const std::optional<ServerValue<QString>> description =
        profile ? std::optional<ServerValue<QString>>(reportProfileDescription(profile))
                : std::nullopt;
    if (!description || description->failed()) {
        answer.boxes.push_back(error(QStringLiteral("Error getting Report Profile."), 0));
        rollBack(row, answer.boxes);
        return answer;
    }
    const ServerValue<std::int32_t> masterFields = masterIndexFieldCountOf(MasterIndex_);
    if (masterFields.failed()) {
        answer.boxes.push_back(error(QStringLiteral("Error getting Master Index Fields.")));
        rollBack(row, answer.boxes);
        return answer;
    }
    if (masterFields.value() == 0 && !createMasterFields(profile, row, answer.boxes)) {
        rollBack(row, answer.boxes);
        return answer;
    }
    assigned_.push_back(
        {row.profile, description->value(), row.index, row.type, versions, row.indexNumber});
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
        // A row whose entry the definition does not give up stays, and is reported, so the list
        // never shows less than what OK stores. The definition gives up the first entry of
        // that profile and index, so the first such row goes, and the list keeps mirroring it.
        if (removeAssignment(MasterIndex_, profile, number).failed()) {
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
    const std::optional<FirstAssignment> entry = firstAssignment(MasterIndex_);
    if (!entry) {
        start.box =
            failedOver(connection(), QStringLiteral("Error getting Assigned Profile Indexes."));
        return start;
    }
    const ReportProfileHandle profile = connection().logon
                                            ? reportDefinitionNamed(*Server_, entry->profile)
                                            : ReportProfileHandle();
    if (!profile) {
        start.box = failedOver(connection(), QStringLiteral("Error getting Report Profile."));
        return start;
    }
    start.indexDef = indexDefinitionNumbered(profile, entry->number);
    if (!start.indexDef)
        start.box = failedOver(connection(), QStringLiteral("Error getting Index Definition."));
    return start;
}

namespace {

std::optional<ui::MessageBoxRequest>
brokenAssignment(const clsServer& server, const std::vector<Assignment>& entries,
                 const std::function<bool(const IndexDefHandle&)>& replaced)
{
    // Checked against the server as it is now, not as the rows showed it at loading: a
    // profile may have come back since. A gone one would be stored as a key that collects
    // nothing, and the server refuses a definition naming a profile it lacks. What cannot be
    // read is no answer either way: the store then decides as it did.
    const QString remove = QStringLiteral("\r\nPlease remove it from the Assigned Report Indexes.");
    for (const Assignment& entry : entries) {
        const QString which = QStringLiteral("Report ") + entry.profile.trimmed() +
                              QStringLiteral(", index ") + QString::number(entry.number);
        const ReportProfileHandle profile = reportDefinitionNamed(server, entry.profile);
        if (!profile) {
            if (reportProfileListing(*server.ServerConnection(), entry.profile) == Listing::Missing)
                return warning(which + QStringLiteral(": the report profile no longer exists.") +
                               remove);
            continue;
        }
        const IndexDefHandle definition = indexDefinitionNumbered(profile, entry.number);
        if (!definition && profileHasIndex(profile, entry.number) == std::optional<bool>(false))
            return warning(which + QStringLiteral(": the index no longer exists.") + remove);
        if (definition && replaced(definition))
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
    const std::optional<std::vector<Assignment>> read = assignmentsOf(MasterIndex_);
    if (!read) {
        answer.box =
            failedOver(connection(), QStringLiteral("Error getting Assigned Profile Indexes."));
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
    auto* const client = connection().logon;
    if (client) {
        Boxes unread;
        answer.box = brokenAssignment(*Server_, entries, [&](const IndexDefHandle& definition) {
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
        if (!nameMasterIndex(MasterIndex_, typedName)) {
            answer.box =
                failedOver(connection(), QStringLiteral("Error saving Master Index Definition."));
            return answer;
        }
    }
    // InsertDB stores the definition whole under its name: through the record store it
    // keeps what another client stored since it loaded, and does not bring back one another
    // client deleted unasked. Agreed to bring it back, it is stored as a new one.
    if (!client) {
        answer.box =
            failedOver(connection(), QStringLiteral("Error saving Master Index Definition."));
        return answer;
    }
    const QString key = existing_ ? name_ : typedName;
    std::optional<StoredValues> edited = masterIndexValues(MasterIndex_);
    if (!edited) {
        answer.box =
            failedOver(connection(), QStringLiteral("Error saving Master Index Definition."));
        return answer;
    }
    std::optional<StoredValues> loaded;
    if (existing_ && !recreateAgreed) loaded = loaded_;
    const StoreAnswer stored =
        storeMasterIndex(*Server_, key, std::move(loaded), MasterIndex_, *edited, ask_);
    switch (stored.outcome) {
    case StoreOutcome::Stored:
    case StoreOutcome::NothingToStore: break;
    case StoreOutcome::Cancelled: return answer;
    case StoreOutcome::DeletedElsewhere:
        answer.recreate = recreateQuestion(Listing::Missing, MasterIndexTraits::what(key));
        return answer;
    case StoreOutcome::Refused:
        answer.box =
            failedOver(connection(), QStringLiteral("Error saving Master Index Definition."));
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
