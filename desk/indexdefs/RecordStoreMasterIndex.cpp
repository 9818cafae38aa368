/*
 * Turns a master index definition fetched from the server into a flat list of keyed text values,
 * and writes such a list back. Reading returns the definition together with its values, and the
 * rule check looks at those values alone. Writing compares the values with what the definition
 * itself holds; where they differ, the definition is fetched again by name, brought to the wanted
 * values step by step and then stored. Assignments are settled before fields, and fields before
 * prompts, because assignments bring the fields into being and a prompt is found by its field's
 * order number.
 */
#include "desk/indexdefs/RecordStoreMasterIndex.h"

#include "desk/common/AutomationText.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/ServerCall.h"
#include "desk/indexdefs/AutomationWalk.h"
#include "desk/indexdefs/FieldMembers.h"
#include "desk/indexdefs/HandedOut.h"

#include "qvlink/automation/QvLinkLib.h"

#include <algorithm>

namespace desk {

using qvlink::IMasterIndexAssignedProfIndex;
using qvlink::IMasterIndexDef;
using qvlink::IMasterIndexFld;
namespace fm = fieldmembers;
using Assignment = MasterIndexAssignment;

// Copies the assignments out in the order the server object hands them over. An entry without an
// object behind it is skipped, so the result can be shorter than the walk.
std::vector<Assignment> assignmentsOf(IMasterIndexDef& definition)
{
    std::vector<Assignment> entries;
    walkObjects<IMasterIndexAssignedProfIndex>(
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition.GetFirstAssignedProfileIndex(item, istat);
        },
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition.GetNextAssignedProfileIndex(item, istat);
        },
        [&](const com::ComPtr<IMasterIndexAssignedProfIndex>& entry) {
            if (!entry) return;
            entries.push_back(
                {fm::text(*entry, &IMasterIndexAssignedProfIndex::get_ProfileName),
                 fm::number(*entry, &IMasterIndexAssignedProfIndex::get_IndexNumber),
                 fm::number(*entry, &IMasterIndexAssignedProfIndex::get_VersionsToKeep)});
        });
    return entries;
}

// Profile and number must both match, and the profile text is compared exactly, without the
// trimming that assignmentKey does.
bool holds(const std::vector<Assignment>& entries, const QString& profile, std::int32_t number)
{
    return std::any_of(entries.begin(), entries.end(), [&](const Assignment& entry) {
        return entry.profile == profile && entry.number == number;
    });
}

namespace {

// The master fields' layout is one value: the first assignment makes them, so they are kept
// or replaced whole.
const QString kAssignmentPrefix = QStringLiteral("Report ");
// The number belongs to the key because one report can be assigned under several index numbers.
// Profile "PAY01 " with number 3 gives "Report PAY01, index 3"; the padding is trimmed so that it
// does not make a second key.
QString assignmentKey(const QString& profile, std::int32_t number)
{
    return kAssignmentPrefix + profile.trimmed() + QStringLiteral(", index ") +
           QString::number(number);
}
const QString kFieldsKey = QStringLiteral("Index Fields");
// A master field's name is its prompt: the field is known by its place in the key.
QString promptKey(std::int32_t order)
{
    return QStringLiteral("Prompt ") + QString::number(order);
}

template <class Visit> void walkFields(IMasterIndexDef& definition, Visit visit)
{
    walkObjects<IMasterIndexFld>(
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition.GetFirstIndexField(item, istat);
        },
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition.GetNextIndexField(item, istat);
        },
        [&](const com::ComPtr<IMasterIndexFld>& field) {
            if (field) visit(*field);
        });
}

} // namespace

// The order of the result is assignments, then the layout, then the prompts. The layout value is
// put in even when there are no fields, as an empty text, and writeMasterIndexValues relies on
// finding it.
StoredValues masterIndexValues(IMasterIndexDef& definition)
{
    StoredValues out;
    for (const Assignment& entry : assignmentsOf(definition)) {
        const QString key = assignmentKey(entry.profile, entry.number);
        // Of two assignments with the same key the first one counts, which keeps each assignment
        // key single in the list.
        if (!valueOf(out, key)) out.push_back({key, QString::number(entry.versions)});
    }
    // Each field adds type, length and order number, joined with the unit separator: fields (1, 8,
    // 1) and (2, 20, 2) become 1, 8, 1, 2, 20, 2 in one text. Prompts stay out of it, so a changed
    // prompt alone does not cause the fields to be replaced.
    QStringList layout;
    StoredValues prompts;
    walkFields(definition, [&](IMasterIndexFld& field) {
        const std::int32_t order = fm::number(field, &IMasterIndexFld::get_OrderNumber);
        layout << QString::number(fm::number(field, &IMasterIndexFld::get_Type))
               << QString::number(fm::number(field, &IMasterIndexFld::get_Length))
               << QString::number(order);
        prompts.push_back({promptKey(order), fm::text(field, &IMasterIndexFld::get_DisplayText)});
    });
    out.push_back({kFieldsKey, layout.join(QChar(0x1f))});
    out.insert(out.end(), prompts.begin(), prompts.end());
    return out;
}

namespace {

// Makes `into` (the definition read again) hold `values`, the assignments and fields it
// lacks taken from `edited`; false when a write failed.
bool writeMasterIndexValues(IMasterIndexDef& into, const StoredValues& values,
                            IMasterIndexDef& edited)
{
    using A = IMasterIndexAssignedProfIndex;
    // Taken before anything is added, so the second loop below goes over the assignments that were
    // there at the start and does not visit the new ones.
    const std::vector<Assignment> held = assignmentsOf(into);
    // Added before any is removed: removing the last assignment takes the fields with it.
    for (const Assignment& entry : assignmentsOf(edited)) {
        const QString* versions = valueOf(values, assignmentKey(entry.profile, entry.number));
        // An assignment of the edited definition that the wanted values no longer name is not
        // brought in, and one already held is left to the next loop, which compares its number of
        // versions.
        if (!versions || holds(held, entry.profile, entry.number)) continue;
        const auto added = handedOut<A>([&](com::VARIANT* item, std::int32_t* istat) {
            return into.NewAssignedProfileIndex(item, istat);
        });
        if (!added || !fm::write(*added, &A::put_IndexNumber, entry.number) ||
            !fm::write(*added, &A::put_ProfileName, entry.profile) ||
            !fm::write(*added, &A::put_VersionsToKeep, versions->toInt()))
            return false;
    }
    for (const Assignment& entry : held) {
        const QString* versions = valueOf(values, assignmentKey(entry.profile, entry.number));
        std::int32_t istat = -1;
        // No value under the key means the assignment is to go. If 1 and 2 are held and the values
        // name 2 and 3, then 3 was added above, 1 is removed here and 2 is kept.
        if (!versions) {
            if (win::FAILED(into.RemoveAssignedProfileIndex(toBstr(entry.profile).get(),
                                                            entry.number, &istat)))
                return false;
            continue;
        }
        if (versions->toInt() == entry.versions) continue;
        const auto kept = handedOut<A>([&](com::VARIANT* item, std::int32_t* s) {
            return into.GetAssignedProfileIndex(toBstr(entry.profile).get(), entry.number, item, s);
        });
        if (!kept || !fm::write(*kept, &A::put_VersionsToKeep, versions->toInt())) return false;
    }
    const QString* layout = valueOf(values, kFieldsKey);
    // The layout is read again here because the assignment changes above may have altered the
    // fields. The right-hand pointer can be dereferenced unchecked, as masterIndexValues puts this
    // key in whatever the definition holds.
    if (layout && *layout != *valueOf(masterIndexValues(into), kFieldsKey)) {
        // The names are gathered first so that no field is deleted while the walk over the fields
        // is still going on.
        QStringList names;
        walkFields(into, [&](IMasterIndexFld& field) {
            names << fm::text(field, &IMasterIndexFld::get_Name);
        });
        for (const QString& name : names) {
            std::int32_t istat = -1;
            if (win::FAILED(into.DeleteIndexField(toBstr(name).get(), &istat))) return false;
        }
        // The visitor returns nothing, so a failure is carried out of the walk in this flag; once
        // it is false, no further property is written.
        bool copied = true;
        walkFields(edited, [&](IMasterIndexFld& field) {
            const auto made = handedOut<IMasterIndexFld>([&](com::VARIANT* item, std::int32_t* s) {
                return into.CreateIndexField(item, s);
            });
            copied = copied && made &&
                     fm::write(*made, &IMasterIndexFld::put_Name,
                               fm::text(field, &IMasterIndexFld::get_Name)) &&
                     fm::write(*made, &IMasterIndexFld::put_Type,
                               fm::number(field, &IMasterIndexFld::get_Type)) &&
                     fm::write(*made, &IMasterIndexFld::put_Length,
                               fm::number(field, &IMasterIndexFld::get_Length)) &&
                     fm::write(*made, &IMasterIndexFld::put_OrderNumber,
                               fm::number(field, &IMasterIndexFld::get_OrderNumber)) &&
                     fm::write(*made, &IMasterIndexFld::put_DisplayText,
                               fm::text(field, &IMasterIndexFld::get_DisplayText));
        });
        if (!copied) return false;
    }
    // Runs for copied and kept fields alike. Copied fields carry the edited definition's prompts,
    // which can differ from the wanted values, so this has to come after the layout step. A field
    // whose order number has no prompt value keeps its text.
    bool written = true;
    walkFields(into, [&](IMasterIndexFld& field) {
        const QString* prompt =
            valueOf(values, promptKey(fm::number(field, &IMasterIndexFld::get_OrderNumber)));
        if (prompt && *prompt != fm::text(field, &IMasterIndexFld::get_DisplayText))
            written = written && fm::write(field, &IMasterIndexFld::put_DisplayText, *prompt);
    });
    return written;
}

com::ComPtr<IMasterIndexDef> definitionNamed(qvlink::IClient& client, const QString& name)
{
    return handedOut<IMasterIndexDef>([&](com::VARIANT* item, std::int32_t* istat) {
        return client.GetMasterIndexDef(toBstr(name).get(), item, istat);
    });
}

} // namespace

QString MasterIndexTraits::what(const Key& name)
{
    return QStringLiteral("The master index ") + name.trimmed();
}

Held<MasterIndexRecord> MasterIndexTraits::read(Context& client, const Key& name)
{
    com::ComPtr<IMasterIndexDef> held = definitionNamed(client, name);
    // A definition not handed out is gone only when the server's list says so.
    if (!held) return {masterIndexListing(client, name.trimmed()), std::nullopt, QString()};
    // The values are taken while the pointer is still held here; the next line moves it into the
    // record.
    StoredValues values = masterIndexValues(*held);
    return {Listing::Listed, MasterIndexRecord{std::move(held), std::move(values)}, QString()};
}

// The test is for assignment keys, not for the layout value, which is present even without fields.
// One key starting with the prefix is enough to pass.
std::optional<QString> MasterIndexTraits::rules(const Record& record)
{
    if (std::none_of(record.values.begin(), record.values.end(), [](const StoredValue& value) {
            return value.key.startsWith(kAssignmentPrefix);
        }))
        return QStringLiteral("Cannot save a Master Index Definition without any Index Fields.");
    return std::nullopt;
}

// A record without a definition is answered with E_POINTER. When a step of the rewrite fails,
// E_FAIL is returned before InsertDB is reached, so a half-changed object is not stored.
ServerResult MasterIndexTraits::write(Context& client, const Key& name, const Record& record)
{
    com::ComPtr<IMasterIndexDef> stored = record.definition;
    if (!stored) return ServerResult(win::E_POINTER);
    // InsertDB stores the object whole under its name. The merge lists the values in an
    // order of its own, so they are compared as a set.
    const auto sorted = [](StoredValues values) {
        // The list is passed by value, so sorting leaves the record's own order alone.
        std::sort(values.begin(), values.end(),
                  [](const StoredValue& a, const StoredValue& b) { return a.key < b.key; });
        return values;
    };
    if (sorted(masterIndexValues(*stored)) != sorted(record.values)) {
        // Fetched again so that the wanted values are applied to what the server holds now, not to
        // the object that was edited. The edited one serves as the source for new assignments and
        // fields. With equal values this is skipped and the edited object itself is stored.
        stored = definitionNamed(client, name);
        if (!stored) return ServerResult(win::E_POINTER);
        if (!writeMasterIndexValues(*stored, record.values, *record.definition))
            return ServerResult(win::E_FAIL);
    }
    return serverCall(stored, &IMasterIndexDef::InsertDB);
}

} // namespace desk
