#include "desk/server/ReportProfileValues.h"

#include "desk/server/RecordStoreReportProfile.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/IndexDefHandedOut.h"
#include "desk/server/IndexDefWalk.h"
#include "desk/server/IndexFieldMembers.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <concepts>
#include <cstdint>
#include <span>

namespace desk {
namespace {

using qvlink::IIndexDef;
using qvlink::IIndexFld;
using qvlink::IReportId;
using qvlink::IReportProfile;
using qvlink::ITestFld;

constexpr QChar kUnit = QChar(0x1f);

// One member of an object in a row's value: read as the object holds it (a flag as its
// number), and copied into another object exactly so. A member the server sets has no put.
template <class I> struct RowMember {
    QString (*read)(WholeRead&, I&);
    bool (*copy)(I& into, const QString& value) = nullptr;
};

template <class I, auto Get, auto Put = nullptr> constexpr RowMember<I> rowMember()
{
    constexpr bool text = std::invocable<decltype(Get), I&, com::BSTR*>;
    RowMember<I> member{+[](WholeRead& read, I& object) {
        if constexpr (text)
            return read.text(object, Get);
        else
            return read.number(object, Get);
    }};
    if constexpr (Put != nullptr)
        member.copy = +[](I& into, const QString& value) {
            if constexpr (text) {
                return fieldmembers::write(into, Put, value);
            } else {
                bool number = false;
                const std::int32_t whole = value.toInt(&number);
                return number && fieldmembers::write(into, Put, whole);
            }
        };
    return member;
}

// The members of each object in the order a row's value lists them; the name is the row's key.
constexpr RowMember<IReportId> kIdentifierMembers[] = {
    rowMember<IReportId, &IReportId::get_SequenceNum, &IReportId::put_SequenceNum>(),
    rowMember<IReportId, &IReportId::get_Row, &IReportId::put_Row>(),
    rowMember<IReportId, &IReportId::get_Column, &IReportId::put_Column>(),
    rowMember<IReportId, &IReportId::get_Length, &IReportId::put_Length>(),
};
// The library numbers a definition it makes: a copy keeps the number its profile gives it.
constexpr RowMember<IIndexDef> kDefinitionMembers[] = {
    rowMember<IIndexDef, &IIndexDef::get_IndexNumber>(),
    rowMember<IIndexDef, &IIndexDef::get_Type, &IIndexDef::put_Type>(),
    rowMember<IIndexDef, &IIndexDef::get_HideFromUser, &IIndexDef::put_HideFromUser>(),
    rowMember<IIndexDef, &IIndexDef::get_SecurityIndex, &IIndexDef::put_SecurityIndex>(),
};
constexpr RowMember<IIndexFld> kFieldMembers[] = {
    rowMember<IIndexFld, &IIndexFld::get_Name, &IIndexFld::put_Name>(),
    rowMember<IIndexFld, &IIndexFld::get_Line, &IIndexFld::put_Line>(),
    rowMember<IIndexFld, &IIndexFld::get_Column, &IIndexFld::put_Column>(),
    rowMember<IIndexFld, &IIndexFld::get_Length, &IIndexFld::put_Length>(),
    rowMember<IIndexFld, &IIndexFld::get_Type, &IIndexFld::put_Type>(),
    rowMember<IIndexFld, &IIndexFld::get_IsAscending, &IIndexFld::put_IsAscending>(),
    rowMember<IIndexFld, &IIndexFld::get_OrderNum, &IIndexFld::put_OrderNum>(),
    rowMember<IIndexFld, &IIndexFld::get_CenturyProcess, &IIndexFld::put_CenturyProcess>(),
    rowMember<IIndexFld, &IIndexFld::get_Level, &IIndexFld::put_Level>(),
};
constexpr RowMember<ITestFld> kTestFieldMembers[] = {
    rowMember<ITestFld, &ITestFld::get_Name, &ITestFld::put_Name>(),
    rowMember<ITestFld, &ITestFld::get_TrueTest, &ITestFld::put_TrueTest>(),
    rowMember<ITestFld, &ITestFld::get_Literal, &ITestFld::put_Literal>(),
    rowMember<ITestFld, &ITestFld::get_Line, &ITestFld::put_Line>(),
    rowMember<ITestFld, &ITestFld::get_Column, &ITestFld::put_Column>(),
    rowMember<ITestFld, &ITestFld::get_Length, &ITestFld::put_Length>(),
    rowMember<ITestFld, &ITestFld::get_TestType, &ITestFld::put_TestType>(),
    rowMember<ITestFld, &ITestFld::get_OrderNum, &ITestFld::put_OrderNum>(),
    rowMember<ITestFld, &ITestFld::get_Frequency, &ITestFld::put_Frequency>(),
};

template <class I>
void readMembers(WholeRead& read, I& object, std::span<const RowMember<I>> members,
                 QStringList& parts)
{
    for (const RowMember<I>& member : members)
        parts << member.read(read, object);
}

// Copies each member that has a put; false as soon as one was not read or not written.
template <class I> bool copyMembers(I& into, I& from, std::span<const RowMember<I>> members)
{
    for (const RowMember<I>& member : members) {
        if (!member.copy) continue;
        WholeRead read;
        const QString value = member.read(read, from);
        if (read.failed() || !member.copy(into, value)) return false;
    }
    return true;
}

// Each object of a first/next pair, read whole before any is used; nothing when it broke off,
// `read` then saying what the failed call said.
template <class I, class O, class F, class N>
std::optional<std::vector<com::ComPtr<I>>> objectsOf(WholeRead& read, O& owner, F first, N next)
{
    std::vector<com::ComPtr<I>> objects;
    read.walk<I>([&owner, first](com::VARIANT* v) { return serverCall(owner, first, v); },
                 [&owner, next](com::VARIANT* v) { return serverCall(owner, next, v); },
                 [&](I& object) { objects.emplace_back(&object); });
    if (read.failed()) return std::nullopt;
    return objects;
}

std::optional<std::vector<com::ComPtr<IReportId>>> identifiersOf(WholeRead& read, IReportProfile& p)
{
    return objectsOf<IReportId>(read, p, &IReportProfile::GetFirstReportIdentifier,
                                &IReportProfile::GetNextReportIdentifier);
}
std::optional<std::vector<com::ComPtr<IIndexDef>>> definitionsOf(WholeRead& read, IReportProfile& p)
{
    return objectsOf<IIndexDef>(read, p, &IReportProfile::GetFirstIndexDefinition,
                                &IReportProfile::GetNextIndexDefinition);
}
std::optional<std::vector<com::ComPtr<IIndexFld>>> fieldsOf(WholeRead& read, IIndexDef& d)
{
    return objectsOf<IIndexFld>(read, d, &IIndexDef::GetFirstIndexField,
                                &IIndexDef::GetNextIndexField);
}
std::optional<std::vector<com::ComPtr<ITestFld>>> testFieldsOf(WholeRead& read, IIndexDef& d)
{
    return objectsOf<ITestFld>(read, d, &IIndexDef::GetFirstTestField,
                               &IIndexDef::GetNextTestField);
}

// One row: its key from the object's name, its value from its members (and for a definition,
// its fields' and test fields' members, a count before each list).
struct Row {
    QString name;
    QString value;
};

std::optional<Row> identifierRow(WholeRead& read, IReportId& id)
{
    QStringList parts;
    readMembers<IReportId>(read, id, kIdentifierMembers, parts);
    const QString name = read.text(id, &IReportId::get_IDName);
    if (read.failed()) return std::nullopt;
    return Row{name, parts.join(kUnit)};
}

std::optional<Row> definitionRow(WholeRead& read, IIndexDef& definition)
{
    QStringList parts;
    readMembers<IIndexDef>(read, definition, kDefinitionMembers, parts);
    const auto fields = fieldsOf(read, definition);
    const auto tests = testFieldsOf(read, definition);
    const QString name = read.text(definition, &IIndexDef::get_Name);
    if (read.failed() || !fields || !tests) return std::nullopt;
    parts << QString::number(fields->size());
    for (const auto& field : *fields)
        readMembers<IIndexFld>(read, *field, kFieldMembers, parts);
    parts << QString::number(tests->size());
    for (const auto& test : *tests)
        readMembers<ITestFld>(read, *test, kTestFieldMembers, parts);
    if (read.failed()) return std::nullopt;
    return Row{name, parts.join(kUnit)};
}

// The rows of a list of objects under their keys; nothing, and what a call said, when one
// could not be read.
template <class I, class List, class RowOf>
std::optional<StoredValues> rowsOf(WholeRead& read, const List& objects, RowOf rowOf,
                                   QString (*key)(const QString&))
{
    if (!objects) return std::nullopt;
    StoredValues rows;
    for (const com::ComPtr<I>& object : *objects) {
        const std::optional<Row> row = rowOf(read, *object);
        if (!row) return std::nullopt;
        rows.push_back({key(row->name), row->value});
    }
    return rows;
}

// The object of `objects` whose row has that key, with its name; none when no row has it.
template <class I, class List>
com::ComPtr<I> objectKeyed(const List& objects, const QString& wanted,
                           std::optional<Row> (*rowOf)(WholeRead&, I&),
                           QString (*key)(const QString&), QString* value = nullptr)
{
    for (const com::ComPtr<I>& object : objects) {
        WholeRead read;
        const std::optional<Row> row = rowOf(read, *object);
        if (row && key(row->name) == wanted) {
            if (value) *value = row->value;
            return object;
        }
    }
    return {};
}

// Deletes every field of one list of a definition, by name (a name held twice is deleted
// twice), then makes each of `from`'s anew; false when a call failed.
template <class F, class List, class Delete, class Create>
bool replaceFields(const List& current, const List& copied, std::span<const RowMember<F>> members,
                   Delete erase, Create create)
{
    for (const com::ComPtr<F>& field : current) {
        const ServerValue<QString> name = serverRead(field, &F::get_Name);
        if (name.failed() || erase(toBstr(name.value()).get()).failed()) return false;
    }
    for (const com::ComPtr<F>& field : copied) {
        const com::ComPtr<F> made = create();
        if (!made || !copyMembers<F>(*made, *field, members)) return false;
    }
    return true;
}

// Makes `into` hold `from`'s definition as it holds it: its members, then its fields and test
// fields replaced by copies of `from`'s.
bool copyDefinition(IIndexDef& into, IIndexDef& from)
{
    if (!copyMembers<IIndexDef>(into, from, kDefinitionMembers)) return false;
    WholeRead read;
    const auto fields = fieldsOf(read, into);
    const auto tests = testFieldsOf(read, into);
    const auto copiedFields = fieldsOf(read, from);
    const auto copiedTests = testFieldsOf(read, from);
    if (!fields || !tests || !copiedFields || !copiedTests) return false;
    return replaceFields<IIndexFld>(
               *fields, *copiedFields, kFieldMembers,
               [&](com::BSTR name) { return serverCall(into, &IIndexDef::DeleteIndexField, name); },
               [&] { return handedBy<IIndexFld>(into, &IIndexDef::CreateIndexField); }) &&
           replaceFields<ITestFld>(
               *tests, *copiedTests, kTestFieldMembers,
               [&](com::BSTR name) { return serverCall(into, &IIndexDef::DeleteTestField, name); },
               [&] { return handedBy<ITestFld>(into, &IIndexDef::CreateTestField); });
}

// The rows of one list that `into` must change to hold `values`: those it holds and the values
// lack (deleted), and those the values hold otherwise than it (copied from the other object).
struct RowChanges {
    QStringList deleted;
    QStringList copied;
};
RowChanges rowChanges(const StoredValues& values, const StoredValues& held, std::string_view rows)
{
    RowChanges changes;
    for (const StoredValue& row : held)
        if (!valueOf(values, row.key)) changes.deleted << row.key;
    for (const StoredValue& row : values) {
        if (!row.key.startsWith(captionOf(rows))) continue;
        const QString* now = valueOf(held, row.key);
        if (!now || *now != row.value) changes.copied << row.key;
    }
    return changes;
}

QString nameOfKey(const QString& key, std::string_view rows)
{
    return key.mid(captionOf(rows).size());
}

bool writeIdentifiers(IReportProfile& into, const StoredValues& values, IReportProfile& from)
{
    WholeRead read;
    const auto held = identifiersOf(read, into);
    const auto offered = identifiersOf(read, from);
    const std::optional<StoredValues> heldRows =
        rowsOf<IReportId>(read, held, &identifierRow, &identifierKey);
    if (!heldRows || !offered) return false;
    const RowChanges changes = rowChanges(values, *heldRows, profilefield::Identifier);
    // A changed identifier is made anew, its old one deleted first: the profile holds one
    // identifier of a name.
    for (const QString& key : changes.deleted + changes.copied)
        if (valueOf(*heldRows, key) &&
            serverCall(into, &IReportProfile::DeleteReportIdentifier,
                       toBstr(nameOfKey(key, profilefield::Identifier)).get())
                .failed())
            return false;
    for (const QString& key : changes.copied) {
        QString value;
        const com::ComPtr<IReportId> source =
            objectKeyed<IReportId>(*offered, key, &identifierRow, &identifierKey, &value);
        if (!source || value != *valueOf(values, key)) return false;
        const auto made = handedBy<IReportId>(into, &IReportProfile::CreateReportIdentifier);
        if (!made ||
            !fieldmembers::write(*made, &IReportId::put_IDName,
                                 nameOfKey(key, profilefield::Identifier)) ||
            !copyMembers<IReportId>(*made, *source, kIdentifierMembers))
            return false;
    }
    return true;
}

bool writeIndexes(IReportProfile& into, const StoredValues& values, IReportProfile& from)
{
    WholeRead read;
    const auto held = definitionsOf(read, into);
    const auto offered = definitionsOf(read, from);
    const std::optional<StoredValues> heldRows =
        rowsOf<IIndexDef>(read, held, &definitionRow, &indexKey);
    if (!heldRows || !offered) return false;
    const RowChanges changes = rowChanges(values, *heldRows, profilefield::Index);
    for (const QString& key : changes.deleted)
        if (serverCall(into, &IReportProfile::DeleteIndex,
                       toBstr(nameOfKey(key, profilefield::Index)).get())
                .failed())
            return false;
    // A definition `into` holds is changed where it is, keeping its number and place; one it
    // lacks is made at the end, numbered by its profile.
    for (const QString& key : changes.copied) {
        QString value;
        const com::ComPtr<IIndexDef> source =
            objectKeyed<IIndexDef>(*offered, key, &definitionRow, &indexKey, &value);
        if (!source || value.section(kUnit, 1) != valueOf(values, key)->section(kUnit, 1))
            return false;
        com::ComPtr<IIndexDef> target =
            objectKeyed<IIndexDef>(*held, key, &definitionRow, &indexKey);
        if (!target) {
            target = handedBy<IIndexDef>(into, &IReportProfile::CreateIndexDefinition);
            if (!target || !fieldmembers::write(*target, &IIndexDef::put_Name,
                                                nameOfKey(key, profilefield::Index)))
                return false;
        }
        if (!copyDefinition(*target, *source)) return false;
    }
    return true;
}

} // namespace

QString identifierKey(const QString& name)
{
    return captionOf(profilefield::Identifier) + name;
}

QString indexKey(const QString& name)
{
    return captionOf(profilefield::Index) + name;
}

FieldsRead reportProfileValues(IReportProfile& profile)
{
    FieldsRead read = readFieldValues<IReportProfile>(profile, ReportProfileTraits::fields);
    if (!read.values) return read;
    WholeRead rows;
    const std::optional<StoredValues> identifiers =
        rowsOf<IReportId>(rows, identifiersOf(rows, profile), &identifierRow, &identifierKey);
    const std::optional<StoredValues> indexes =
        identifiers
            ? rowsOf<IIndexDef>(rows, definitionsOf(rows, profile), &definitionRow, &indexKey)
            : std::nullopt;
    if (!identifiers || !indexes) return {std::nullopt, rows.failure()};
    read.values->insert(read.values->end(), identifiers->begin(), identifiers->end());
    read.values->insert(read.values->end(), indexes->begin(), indexes->end());
    return read;
}

bool writeReportProfileValues(IReportProfile& into, const StoredValues& values,
                              IReportProfile& rowsFrom)
{
    // What `into` holds spares the writes of values it already has; when it cannot be read,
    // every value is written.
    const std::optional<StoredValues> current = reportProfileValues(into).values;
    StoredValues differing;
    for (const StoredValue& value : values) {
        const QString* now = current ? valueOf(*current, value.key) : nullptr;
        if (!now || *now != value.value) differing.push_back(value);
    }
    if (writeFields<IReportProfile>(into, ReportProfileTraits::fields, differing).failed())
        return false;
    return writeIdentifiers(into, values, rowsFrom) && writeIndexes(into, values, rowsFrom);
}

void setReportProfileWidths(QWidget& dialog)
{
    setFormFieldWidths<IReportProfile>(dialog, ReportProfileTraits::fields);
}

} // namespace desk
