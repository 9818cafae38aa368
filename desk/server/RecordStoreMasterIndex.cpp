/*
 * Turns a master index definition into keyed text values the record store can compare, and turns
 * merged values back into changes to a definition. storeMasterIndex opens the store with the
 * values first loaded and gives it a context; the store then works through the traits' read, rules
 * and write. Reading walks the lists of the definition object, and a walk that breaks off or a
 * member that fails yields nothing instead of a partial list. Writing sends the edited object when
 * it already holds the merged values; otherwise it brings a copy fetched from the server up to
 * them before calling InsertDB.
 */
#include "desk/server/RecordStoreMasterIndex.h"

#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/IndexDefHandedOut.h"
#include "desk/server/IndexDefWalk.h"
#include "desk/server/IndexFieldMembers.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

#include <algorithm>

namespace desk {

using qvlink::IMasterIndexAssignedProfIndex;
using qvlink::IMasterIndexDef;
using qvlink::IMasterIndexFld;
namespace fm = fieldmembers;
using Assignment = MasterIndexAssignment;

// One WholeRead spans the whole walk, so a single failed member read spoils the result. Nothing is
// not the same as an empty list, which says that the definition has no assignments.
std::optional<std::vector<Assignment>> assignmentsOf(IMasterIndexDef& definition)
{
    using A = IMasterIndexAssignedProfIndex;
    std::vector<Assignment> entries;
    WholeRead read;
    const bool walked = walkObjects<A>(
        [&](com::VARIANT* item) {
            return serverCall(definition, &IMasterIndexDef::GetFirstAssignedProfileIndex, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(definition, &IMasterIndexDef::GetNextAssignedProfileIndex, item);
        },
        [&](const com::ComPtr<A>& entry) {
            Assignment assignment;
            assignment.profile = read.text(*entry, &A::get_ProfileName);
            assignment.number = read.value(*entry, &A::get_IndexNumber);
            assignment.versions = read.value(*entry, &A::get_VersionsToKeep);
            entries.push_back(std::move(assignment));
        });
    // A partial list must not get out: writeMasterIndexValues would take an unread assignment for
    // one the server lacks and add it again.
    if (read.failed() || !walked) return std::nullopt;
    return entries;
}

std::optional<std::vector<Assignment>> assignmentsOf(const MasterIndexDefHandle& definition)
{
    IMasterIndexDef* object = objectIn(definition);
    if (!object) return std::nullopt;
    return assignmentsOf(*object);
}

// Report and index number together identify an assignment. The versions to keep play no part, so
// an entry that differs just there counts as held, and writeMasterIndexValues updates it instead
// of adding another.
bool holds(const std::vector<Assignment>& entries, const QString& profile, std::int32_t number)
{
    return std::any_of(entries.begin(), entries.end(), [&](const Assignment& entry) {
        return entry.profile == profile && entry.number == number;
    });
}

namespace {

// Trimming lets a padded report name give the same key as the bare one: "PAYROLL  " with 1 becomes
// "Report PAYROLL, index 1". Reading and writing both build their keys here, so they cannot drift
// apart.
QString assignmentKey(const QString& profile, std::int32_t number)
{
    return captionOf(masterindex::ReportIndex) + profile.trimmed() + QStringLiteral(", index ") +
           QString::number(number);
}
QString promptKey(std::int32_t order)
{
    return captionOf(masterindex::Prompt) + QString::number(order);
}

// Each master field; false when the list broke off.
template <class Visit> [[nodiscard]] bool walkFields(IMasterIndexDef& definition, Visit visit)
{
    return walkObjects<IMasterIndexFld>(
        [&](com::VARIANT* item) {
            return serverCall(definition, &IMasterIndexDef::GetFirstIndexField, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(definition, &IMasterIndexDef::GetNextIndexField, item);
        },
        [&](const com::ComPtr<IMasterIndexFld>& field) { visit(*field); });
}

} // namespace

namespace masterindex {

// Type, length and order number of each field, in walk order, joined by the character 0x1f. Fields
// of type 1, length 10, order 1 and type 2, length 8, order 2 give the parts 1, 10, 1, 2, 8, 2.
// Names and prompts are left out, so a changed prompt alone does not count as a changed layout.
std::optional<QString> readLayout(IMasterIndexDef& definition)
{
    QStringList layout;
    WholeRead read;
    const bool walked = walkFields(definition, [&](IMasterIndexFld& field) {
        layout << QString::number(read.value(field, &IMasterIndexFld::get_Type))
               << QString::number(read.value(field, &IMasterIndexFld::get_Length))
               << QString::number(read.value(field, &IMasterIndexFld::get_OrderNumber));
    });
    if (read.failed() || !walked) return std::nullopt;
    return layout.join(QChar(0x1f));
}

std::optional<StoredValues> readAssignments(IMasterIndexDef& definition)
{
    const std::optional<std::vector<Assignment>> entries = assignmentsOf(definition);
    if (!entries) return std::nullopt;
    StoredValues out;
    for (const Assignment& entry : *entries) {
        const QString key = assignmentKey(entry.profile, entry.number);
        // Keys stay unique: when two entries come to the same key, the versions of the first one
        // walked are kept.
        if (!valueOf(out, key)) out.push_back({key, QString::number(entry.versions)});
    }
    return out;
}

// Takes the order number as the key and the display text as the value, so a reworded prompt shows
// as a changed value under the same key, not as one row gone and another new.
std::optional<StoredValues> readPrompts(IMasterIndexDef& definition)
{
    StoredValues prompts;
    WholeRead read;
    const bool walked = walkFields(definition, [&](IMasterIndexFld& field) {
        const std::int32_t order = read.value(field, &IMasterIndexFld::get_OrderNumber);
        prompts.push_back({promptKey(order), read.text(field, &IMasterIndexFld::get_DisplayText)});
    });
    if (read.failed() || !walked) return std::nullopt;
    return prompts;
}

} // namespace masterindex

// The tables in the traits name the readers, so a value added there is read here too. Each reader
// walks the definition from its start.
std::optional<StoredValues> masterIndexValues(IMasterIndexDef& definition)
{
    return readFields<IMasterIndexDef>(definition, MasterIndexTraits::fields,
                                       MasterIndexTraits::rows);
}

std::optional<StoredValues> masterIndexValues(const MasterIndexDefHandle& definition)
{
    IMasterIndexDef* object = objectIn(definition);
    if (!object) return std::nullopt;
    return masterIndexValues(*object);
}

namespace {

// Makes `into` (the definition read again) hold `values`, the assignments and fields it
// lacks taken from `edited`; false when a read or a write failed.
bool writeMasterIndexValues(IMasterIndexDef& into, const StoredValues& values,
                            IMasterIndexDef& edited)
{
    using A = IMasterIndexAssignedProfIndex;
    // Both lists are taken before anything changes. The removal loop below therefore goes through
    // the assignments the definition held at first, not those just added.
    const std::optional<std::vector<Assignment>> stored = assignmentsOf(into);
    const std::optional<std::vector<Assignment>> wanted = assignmentsOf(edited);
    if (!stored || !wanted) return false;
    // Added before any is removed: removing the last assignment takes the fields with it.
    for (const Assignment& entry : *wanted) {
        // An assignment of the edited object that the merged values lack was dropped by the merge
        // and is not brought back. One the definition already holds is left to the next loop.
        const QString* versions = valueOf(values, assignmentKey(entry.profile, entry.number));
        if (!versions || holds(*stored, entry.profile, entry.number)) continue;
        const auto added = handedBy<A>(into, &IMasterIndexDef::NewAssignedProfileIndex);
        // The versions come from the merged values, not from the edited entry, because the merge
        // may have settled on another number.
        if (!added || !fm::write(*added, &A::put_IndexNumber, entry.number) ||
            !fm::write(*added, &A::put_ProfileName, entry.profile) ||
            !fm::write(*added, &A::put_VersionsToKeep, versions->toInt()))
            return false;
    }
    for (const Assignment& entry : *stored) {
        const QString* versions = valueOf(values, assignmentKey(entry.profile, entry.number));
        if (!versions) {
            if (serverCall(into, &IMasterIndexDef::RemoveAssignedProfileIndex,
                           toBstr(entry.profile).get(), entry.number)
                    .failed())
                return false;
            continue;
        }
        // Spares the lookup and the write when nothing differs: stored 3 and merged 3 goes on to
        // the next entry, while merged 5 fetches the assignment and puts 5.
        if (versions->toInt() == entry.versions) continue;
        const auto kept = handedBy<A>(into, &IMasterIndexDef::GetAssignedProfileIndex,
                                      toBstr(entry.profile).get(), entry.number);
        if (!kept || !fm::write(*kept, &A::put_VersionsToKeep, versions->toInt())) return false;
    }
    // Read after the assignments are settled, since adding the first one or removing the last one
    // changes the fields too. The layout compared below is the one the definition has now.
    const std::optional<StoredValues> now = masterIndexValues(into);
    if (!now) return false;
    const QString* layout = valueOf(values, captionOf(masterindex::Fields));
    // A differing layout is replaced as a whole: every field is deleted, then the fields of the
    // edited object are created anew. An equal one leaves the fields in place, and just their
    // prompts are looked at further down.
    if (layout && *layout != *valueOf(*now, captionOf(masterindex::Fields))) {
        // The names are gathered first and the fields deleted afterwards, so that no field is
        // removed from the list while it is being walked.
        QStringList names;
        WholeRead read;
        if (!walkFields(into,
                        [&](IMasterIndexFld& field) {
                            names << read.text(field, &IMasterIndexFld::get_Name);
                        }) ||
            read.failed())
            return false;
        for (const QString& name : names)
            if (serverCall(into, &IMasterIndexDef::DeleteIndexField, toBstr(name).get()).failed())
                return false;
        // The visitor cannot stop the walk, so a failure is remembered here. Once false it stays
        // false, and no member of a later field is written.
        bool copied = true;
        const bool walked = walkFields(edited, [&](IMasterIndexFld& field) {
            const auto made = handedBy<IMasterIndexFld>(into, &IMasterIndexDef::CreateIndexField);
            // All five members are read before the first is put, so a field that could not be read
            // whole has none of them written.
            WholeRead from;
            const QString name = from.text(field, &IMasterIndexFld::get_Name);
            const std::int32_t type = from.value(field, &IMasterIndexFld::get_Type);
            const std::int32_t length = from.value(field, &IMasterIndexFld::get_Length);
            const std::int32_t order = from.value(field, &IMasterIndexFld::get_OrderNumber);
            const QString prompt = from.text(field, &IMasterIndexFld::get_DisplayText);
            copied = !from.failed() && copied && made &&
                     fm::write(*made, &IMasterIndexFld::put_Name, name) &&
                     fm::write(*made, &IMasterIndexFld::put_Type, type) &&
                     fm::write(*made, &IMasterIndexFld::put_Length, length) &&
                     fm::write(*made, &IMasterIndexFld::put_OrderNumber, order) &&
                     fm::write(*made, &IMasterIndexFld::put_DisplayText, prompt);
        });
        if (!walked || !copied) return false;
    }
    // Prompts come last, when the fields are final. Fields copied above carry the edited object's
    // prompts, which the merge may have overruled. With "Prompt 2" merged as "Account", a field of
    // order 2 showing "Acct" gets "Account"; a field without a merged prompt keeps its own.
    bool written = true;
    WholeRead read;
    const bool walked = walkFields(into, [&](IMasterIndexFld& field) {
        const QString* prompt =
            valueOf(values, promptKey(read.value(field, &IMasterIndexFld::get_OrderNumber)));
        const QString shown = read.text(field, &IMasterIndexFld::get_DisplayText);
        if (!read.failed() && prompt && *prompt != shown)
            written = written && fm::write(field, &IMasterIndexFld::put_DisplayText, *prompt);
    });
    return !read.failed() && walked && written;
}

com::ComPtr<IMasterIndexDef> definitionNamed(qvlink::IClient& client, const QString& name)
{
    return handedBy<IMasterIndexDef>(client, &qvlink::IClient::GetMasterIndexDef,
                                     toBstr(name).get());
}

} // namespace

QString MasterIndexTraits::what(const Key& name)
{
    return QStringLiteral("The master index ") + name.trimmed();
}

ServerRecord<StoredValues> MasterIndexTraits::read(Context& context, const Key& name)
{
    com::ComPtr<IMasterIndexDef> definition = definitionNamed(context.client, name);
    // A definition not handed out is gone only when the server's list says so.
    if (!definition)
        return {masterIndexListing(context.client, name.trimmed()), std::nullopt, QString()};
    std::optional<StoredValues> values = masterIndexValues(*definition);
    // The definition is there but could not be read whole, so the answer is Unknown and not
    // Missing: a failed read must not pass for a deletion.
    if (!values) return {Listing::Unknown, std::nullopt, QString()};
    return {Listing::Listed, std::move(values), QString()};
}

std::optional<QString> MasterIndexTraits::rules(const Record& record)
{
    // The test looks for assignment rows although the message speaks of fields, because a
    // definition has its fields through its assignments.
    if (rowKeys(masterindex::ReportIndex, record).isEmpty())
        return QStringLiteral("Cannot save a Master Index Definition without any Index Fields.");
    return std::nullopt;
}

ServerResult MasterIndexTraits::write(Context& context, const Key& name, const Record& record)
{
    IMasterIndexDef* edited = objectIn(context.edited);
    com::ComPtr<IMasterIndexDef> stored(edited);
    if (!stored) return ServerResult(win::E_POINTER);
    // InsertDB stores the object whole under its name. The merge lists the values in an
    // order of its own, so they are compared as a set.
    const auto sorted = [](StoredValues values) {
        std::sort(values.begin(), values.end(),
                  [](const StoredValue& a, const StoredValue& b) { return a.key < b.key; });
        return values;
    };
    const std::optional<StoredValues> holding = masterIndexValues(*stored);
    if (!holding) return ServerResult(win::E_FAIL);
    // Equal values mean that the merge brought in nothing new, and the edited object goes to the
    // server as it is.
    if (sorted(*holding) != sorted(record)) {
        // The merged values differ from the edited object, so the server's current definition
        // becomes the one to store. The edited object serves just as the source of what that one
        // lacks.
        stored = definitionNamed(context.client, name);
        if (!stored) return ServerResult(win::E_POINTER);
        // Returning here keeps a definition that was changed halfway from reaching InsertDB.
        if (!writeMasterIndexValues(*stored, record, *edited)) return ServerResult(win::E_FAIL);
    }
    return recordWrite(stored, &IMasterIndexDef::InsertDB);
}

StoreAnswer storeMasterIndex(const clsServer& server, const QString& name,
                             std::optional<StoredValues> loaded, const MasterIndexDefHandle& edited,
                             const StoredValues& values, const Ask& ask)
{
    // The connection is dereferenced, so the caller must be logged on. The context refers to that
    // client and lives until the store has answered.
    MasterIndexContext context{*server.ServerConnection(), edited};
    return RecordStore<MasterIndexTraits>::opened(name, std::move(loaded))
        .store(context, values, ask);
}

} // namespace desk
