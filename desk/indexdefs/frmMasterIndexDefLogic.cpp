#include "desk/indexdefs/frmMasterIndexDefLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/clsServer.h"
#include "desk/indexdefs/AutomationWalk.h"
#include "desk/indexdefs/FieldMembers.h"
#include "desk/indexdefs/HandedOut.h"
#include "desk/indexdefs/RecordStoreMasterIndex.h"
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

ui::MessageBoxRequest box(const QString& text, std::int32_t icon)
{
    return ui::MessageBoxRequest{text, ui::vbOKOnly | icon, QString()};
}
ui::MessageBoxRequest error(const QString& text)
{
    return box(text, ui::vbCritical);
}
ui::MessageBoxRequest warning(const QString& text)
{
    return box(text, ui::vbExclamation);
}

com::ComPtr<IReportProfile> reportDefinition(qvlink::IClient& client, const QString& name)
{
    return handedOut<IReportProfile>([&](com::VARIANT* item, std::int32_t* istat) {
        return client.GetReportDefinition(toBstr(name).get(), item, istat);
    });
}

com::ComPtr<IIndexDef> indexDefinition(IReportProfile& profile, std::int32_t number)
{
    return handedOut<IIndexDef>([&](com::VARIANT* item, std::int32_t* istat) {
        return profile.GetIndexDefinition(number, item, istat);
    });
}

com::ComPtr<IMasterIndexAssignedProfIndex> firstAssigned(IMasterIndexDef& definition)
{
    return handedOut<IMasterIndexAssignedProfIndex>([&](com::VARIANT* item, std::int32_t* istat) {
        return definition.GetFirstAssignedProfileIndex(item, istat);
    });
}

using Assignment = MasterIndexAssignment;

bool hasIndex(IReportProfile& profile, std::int32_t number)
{
    bool found = false;
    walkDefinitions(profile, [&](const com::ComPtr<IIndexDef>& definition) {
        found =
            found || (definition && fm::number(*definition, &IIndexDef::get_IndexNumber) == number);
    });
    return found;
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
    loadReports();
    if (!MasterIndex_) {
        MasterIndex_ = handedOut<IMasterIndexDef>([&](com::VARIANT* item, std::int32_t* istat) {
            return client->CreateMasterIndexDef(item, istat);
        });
        if (!MasterIndex_) {
            answer.boxes.push_back(
                error(QStringLiteral("Error creating a Master Index Definition.")));
            answer.closes = true;
            return answer;
        }
    }
    name_ = fm::text(*MasterIndex_, &IMasterIndexDef::get_Name);
    existing_ = !name_.isEmpty();
    if (existing_) {
        loaded_ = masterIndexValues(*MasterIndex_);
        LoadAssignedIndexes(answer);
    }
    return answer;
}

void frmMasterIndexDefLogic::loadReports()
{
    const ui::BusyCursor busy;
    reports_.clear();
    qvlink::IClient& client = *connection();
    walkObjects<qvlink::IReportProfileInfo>(
        [&](com::VARIANT* item, std::int32_t* istat) {
            return client.GetFirstReportProfileInfo(item, istat);
        },
        [&](com::VARIANT* item, std::int32_t* istat) {
            return client.GetNextReportProfileInfo(item, istat);
        },
        [&](const com::ComPtr<qvlink::IReportProfileInfo>& info) {
            if (!info) return;
            const QString name = fm::text(*info, &qvlink::IReportProfileInfo::get_Name).trimmed();
            // Reports the server could not identify are never indexed; the name is compared
            // exactly, so "undef" is an ordinary report.
            if (name == QLatin1String("UNDEF")) return;
            reports_.push_back(
                {name, fm::text(*info, &qvlink::IReportProfileInfo::get_Description), false});
        });
}

void frmMasterIndexDefLogic::LoadAssignedIndexes(LoadAnswer& answer)
{
    const ui::BusyCursor busy;
    qvlink::IClient& client = *connection();
    if (!firstAssigned(*MasterIndex_)) {
        answer.boxes.push_back(error(QStringLiteral("Error getting Assigned Profile Indexes.")));
        return;
    }
    // Every assignment is listed with the profile name and index number the definition
    // holds, also when its profile or index is gone or cannot be read: Remove must be able to
    // take it out, and the ones after it must still be shown.
    for (const Assignment& entry : assignmentsOf(*MasterIndex_))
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
    row.description = fm::text(*profile, &IReportProfile::get_Description);
    const QString pcName = fm::text(*profile, &IReportProfile::get_PcRptName).trimmed();
    for (MasterReportRow& report : reports_)
        if (report.name == pcName) {
            report.selected = true;
            break;
        }
    const auto definition = indexDefinition(*profile, number);
    if (!definition) {
        row.missing = !hasIndex(*profile, number);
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
    row.index = fm::text(*definition, &IIndexDef::get_Name);
    row.type = typeText(fm::text(*definition, &IIndexDef::get_Type));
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
        if (fm::number(*profile, &IReportProfile::get_IndexDefCnt) < 1) continue;
        const QString name = fm::text(*profile, &IReportProfile::get_PcRptName);
        bool any = false;
        walkDefinitions(*profile, [&](const com::ComPtr<IIndexDef>& definition) {
            any = true;
            if (!definition || !IsIndexEligible(name, *definition, boxes)) return;
            available_.push_back({name, fm::text(*definition, &IIndexDef::get_Name),
                                  typeText(fm::text(*definition, &IIndexDef::get_Type)),
                                  fm::number(*definition, &IIndexDef::get_IndexNumber)});
        });
        if (!any) {
            boxes.push_back(
                error(QStringLiteral("Error getting Index Definitions for the Report: ") + name));
            continue;
        }
    }
    return boxes;
}

bool frmMasterIndexDefLogic::IsIndexEligible(const QString& profile, IIndexDef& definition,
                                             Boxes& boxes)
{
    const std::int32_t fields = fm::number(definition, &IIndexDef::get_FieldCount);
    std::int64_t keyLength = 0;
    for (std::int32_t field = 1; field <= fields; ++field) {
        std::int32_t length = 0;
        (void)definition.get_FieldLength(field, &length);
        keyLength += length;
    }
    if (keyLength > kLongestKey) return false;
    // The definition decides, not the shown rows, which may lag behind it.
    const std::vector<Assignment> entries = assignmentsOf(*MasterIndex_);
    if (entries.empty()) return true;
    const std::int32_t masterFields = fm::number(*MasterIndex_, &IMasterIndexDef::get_FieldCount);
    if (masterFields != fields || masterFields == 0) return false;
    if (holds(entries, profile, fm::number(definition, &IIndexDef::get_IndexNumber))) return false;
    return sameLayout(definition, boxes, Layout::Exact).value_or(false);
}

std::optional<bool> frmMasterIndexDefLogic::sameLayout(IIndexDef& definition, Boxes& boxes,
                                                       Layout layout)
{
    const std::int32_t fields = fm::number(definition, &IIndexDef::get_FieldCount);
    const std::int32_t masterFields = fm::number(*MasterIndex_, &IMasterIndexDef::get_FieldCount);
    if (layout == Layout::Exact ? masterFields != fields : fields < masterFields) return false;
    if (masterFields == 0) return true;
    auto field = handedOut<IIndexFld>([&](com::VARIANT* item, std::int32_t* istat) {
        return definition.GetFirstIndexField(item, istat);
    });
    if (!field) {
        boxes.push_back(error(QStringLiteral("Error getting Index Fields.")));
        return std::nullopt;
    }
    auto master = handedOut<IMasterIndexFld>([&](com::VARIANT* item, std::int32_t* istat) {
        return MasterIndex_->GetFirstIndexField(item, istat);
    });
    if (!master) {
        boxes.push_back(error(QStringLiteral("Error getting Master Index Fields.")));
        return std::nullopt;
    }
    for (;;) {
        if (fm::number(*master, &IMasterIndexFld::get_Type) !=
                fm::number(*field, &IIndexFld::get_Type) ||
            fm::number(*master, &IMasterIndexFld::get_Length) !=
                fm::number(*field, &IIndexFld::get_Length))
            return false;
        field = handedOut<IIndexFld>([&](com::VARIANT* item, std::int32_t* istat) {
            return definition.GetNextIndexField(item, istat);
        });
        if (!field) return true;
        master = handedOut<IMasterIndexFld>([&](com::VARIANT* item, std::int32_t* istat) {
            return MasterIndex_->GetNextIndexField(item, istat);
        });
        if (!master) return true;
    }
}

void frmMasterIndexDefLogic::rollBack(const MasterAvailableRow& row)
{
    // Removing the last assignment takes the master fields with it, so a failed first
    // assignment leaves no fields behind either.
    std::int32_t istat = 0;
    (void)MasterIndex_->RemoveAssignedProfileIndex(toBstr(row.profile).get(), row.indexNumber,
                                                   &istat);
}

bool frmMasterIndexDefLogic::createMasterFields(IReportProfile& profile,
                                                const MasterAvailableRow& row, Boxes& boxes)
{
    const auto definition = indexDefinition(profile, row.indexNumber);
    if (!definition) {
        boxes.push_back(box(QStringLiteral("Error getting Index Definition."), 0));
        return false;
    }
    bool created = true;
    walkObjects<IIndexFld>(
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition->GetFirstIndexField(item, istat);
        },
        [&](com::VARIANT* item, std::int32_t* istat) {
            return created ? definition->GetNextIndexField(item, istat) : win::E_FAIL;
        },
        [&](const com::ComPtr<IIndexFld>& field) {
            if (!field) return;
            const auto master =
                handedOut<IMasterIndexFld>([&](com::VARIANT* item, std::int32_t* istat) {
                    return MasterIndex_->CreateIndexField(item, istat);
                });
            if (!master) {
                created = false;
                return;
            }
            const QString name = fm::text(*field, &IIndexFld::get_Name);
            (void)fm::write(*master, &IMasterIndexFld::put_Name, name);
            (void)fm::write(*master, &IMasterIndexFld::put_DisplayText, name);
            (void)fm::write(*master, &IMasterIndexFld::put_Length,
                            fm::number(*field, &IIndexFld::get_Length));
            (void)fm::write(*master, &IMasterIndexFld::put_OrderNumber,
                            fm::number(*field, &IIndexFld::get_OrderNum));
            (void)fm::write(*master, &IMasterIndexFld::put_Type,
                            fm::number(*field, &IIndexFld::get_Type));
        });
    if (!created) boxes.push_back(error(QStringLiteral("Error creating Master Index Field.")));
    return created;
}

frmMasterIndexDefLogic::AssignAnswer
frmMasterIndexDefLogic::Assign(const MasterAvailableRow& row, std::int32_t versions,
                               const QStringList& selectedReports)
{
    AssignAnswer answer;
    // The offered list may be older than the definition; one assignment is never held twice.
    if (holds(assignmentsOf(*MasterIndex_), row.profile, row.indexNumber)) {
        answer.boxes.push_back(warning(QStringLiteral("The index ") + row.index +
                                       QStringLiteral(" of report ") + row.profile +
                                       QStringLiteral(" is already assigned.")));
        const Boxes refreshed = RefreshAvailableIndexes(selectedReports);
        answer.boxes.insert(answer.boxes.end(), refreshed.begin(), refreshed.end());
        answer.refreshed = true;
        return answer;
    }
    const auto entry =
        handedOut<IMasterIndexAssignedProfIndex>([&](com::VARIANT* item, std::int32_t* istat) {
            return MasterIndex_->NewAssignedProfileIndex(item, istat);
        });
    if (!entry) {
        answer.boxes.push_back(error(QStringLiteral("Error Assigning Index.")));
        return answer;
    }
    (void)fm::write(*entry, &IMasterIndexAssignedProfIndex::put_IndexNumber, row.indexNumber);
    (void)fm::write(*entry, &IMasterIndexAssignedProfIndex::put_ProfileName, row.profile);
    (void)fm::write(*entry, &IMasterIndexAssignedProfIndex::put_VersionsToKeep, versions);
    qvlink::IClient* client = connection();
    const auto profile = client ? reportDefinition(*client, row.profile) : nullptr;
    if (!profile) {
        answer.boxes.push_back(box(QStringLiteral("Error getting Report Profile."), 0));
        rollBack(row);
        return answer;
    }
    if (fm::number(*MasterIndex_, &IMasterIndexDef::get_FieldCount) == 0 &&
        !createMasterFields(*profile, row, answer.boxes)) {
        rollBack(row);
        return answer;
    }
    assigned_.push_back({row.profile, fm::text(*profile, &IReportProfile::get_Description),
                         row.index, row.type, versions, row.indexNumber});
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
    for (const auto& [profile, number] : removing) {
        std::int32_t istat = -1;
        // A row whose entry the definition does not give up stays, so the list never shows
        // less than what OK stores. The definition gives up the first entry of that profile
        // and index, so the first such row goes, and the list keeps mirroring it.
        if (win::FAILED(
                MasterIndex_->RemoveAssignedProfileIndex(toBstr(profile).get(), number, &istat)) ||
            istat < 0)
            continue;
        const auto first =
            std::find_if(assigned_.begin(), assigned_.end(), [&](const MasterAssignedRow& row) {
                return row.profile == profile && row.indexNumber == number;
            });
        if (first != assigned_.end()) assigned_.erase(first);
    }
    DefinitionChanged_ = true;
    return RefreshAvailableIndexes(selectedReports);
}

frmMasterIndexDefLogic::PromptsStart frmMasterIndexDefLogic::startPrompts() const
{
    PromptsStart start;
    const auto entry = firstAssigned(*MasterIndex_);
    if (!entry) {
        start.box = error(QStringLiteral("Error getting Assigned Profile Indexes."));
        return start;
    }
    qvlink::IClient* client = connection();
    const auto profile =
        client ? reportDefinition(*client,
                                  fm::text(*entry, &IMasterIndexAssignedProfIndex::get_ProfileName))
               : nullptr;
    if (!profile) {
        start.box = error(QStringLiteral("Error getting Report Profile."));
        return start;
    }
    start.indexDef = indexDefinition(
        *profile, fm::number(*entry, &IMasterIndexAssignedProfIndex::get_IndexNumber));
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
        if (!definition && !hasIndex(*profile, entry.number))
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
    const std::vector<Assignment> entries = assignmentsOf(*MasterIndex_);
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
        bool taken = false;
        com::Variant listed;
        std::int32_t istat = -1;
        win::HRESULT hr = client->GetFirstMasterIndex(&listed, &istat);
        for (; win::SUCCEEDED(hr) && istat >= 0 && !taken;
             hr = client->GetNextMasterIndex(&listed, &istat)) {
            QString name = textOf(listed);
            while (name.endsWith(QLatin1Char(' ')))
                name.chop(1);
            taken = name == wanted;
            listed.clear();
            istat = -1;
        }
        // A list the server did not send says nothing about the name: storing under it
        // could replace another user's definition.
        if (!taken && win::FAILED(hr)) {
            answer.box = warning(
                unaskedNameText(client, QStringLiteral("a Master Index Definition named ") + wanted,
                                lastErrorDescription()));
            answer.focus = Focus::Name;
            return answer;
        }
        if (taken) {
            answer.box = warning(
                QStringLiteral("A Master Index Definition with the same name already exists.\r\n"
                               "Please enter a unique Master Index name"));
            answer.focus = Focus::Name;
            return answer;
        }
        (void)fm::write(*MasterIndex_, &IMasterIndexDef::put_Name, typedName);
    }
    // InsertDB stores the definition whole under its name: through the record store it
    // keeps what another client stored since it loaded, and does not bring back one another
    // client deleted unasked. Agreed to bring it back, it is stored as a new one.
    if (!client) {
        answer.box = error(QStringLiteral("Error saving Master Index Definition."));
        return answer;
    }
    const QString key = existing_ ? name_ : typedName;
    std::optional<MasterIndexRecord> loaded;
    if (existing_ && !recreateAgreed) loaded = MasterIndexRecord{nullptr, loaded_};
    const StoreAnswer stored =
        RecordStore<MasterIndexTraits>::opened(key, std::move(loaded))
            .store(*client, MasterIndexRecord{MasterIndex_, masterIndexValues(*MasterIndex_)},
                   ask_);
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
    case StoreOutcome::RulesBroken: answer.box = stored.box; return answer;
    }
    answer.box = box(QStringLiteral("In order to automatically purge Master Index Versions,\r\n"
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
