#include "desk/server/IndexDefCalls.h"

#include "desk/common/IndexName.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/IndexDefWalk.h"
#include "desk/server/IndexFieldMembers.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "qvlink/automation/QvLinkLib.h"

#include <set>

namespace desk {

using qvlink::IIndexDef;
using qvlink::IIndexFld;
using qvlink::IReportProfile;
using qvlink::ITestFld;
using namespace fieldmembers;

namespace {

// One step of a definition's walk or creation, through the gateway.
template <class I, class M> NameCall stepOf(I& object, M member)
{
    return [&object, member](com::VARIANT* item) { return serverCall(object, member, item); };
}

// Everything but IndexName from the server field; false when a member could not be read (the
// record then holds what was read before it).
bool readField(clsIndexField& record, IIndexFld& field)
{
    std::int32_t ascending = 0;
    const bool whole = read(field, &IIndexFld::get_Name, record.FieldName) &&
                       read(field, &IIndexFld::get_Line, record.Row) &&
                       read(field, &IIndexFld::get_Column, record.Column) &&
                       read(field, &IIndexFld::get_Length, record.Length) &&
                       read(field, &IIndexFld::get_Level, record.Level) &&
                       read(field, &IIndexFld::get_Type, record.FieldType) &&
                       read(field, &IIndexFld::get_CenturyProcess, record.DateProcess) &&
                       read(field, &IIndexFld::get_IsAscending, ascending) &&
                       read(field, &IIndexFld::get_OrderNum, record.OrderNumber);
    record.SortAscending = ascending != 0;
    return whole;
}

bool readField(clsIndexTestField& record, ITestFld& field)
{
    QString trueTest;
    const bool whole = read(field, &ITestFld::get_Name, record.FieldName) &&
                       read(field, &ITestFld::get_Line, record.Row) &&
                       read(field, &ITestFld::get_Column, record.Column) &&
                       read(field, &ITestFld::get_Length, record.Length) &&
                       read(field, &ITestFld::get_Frequency, record.Level) &&
                       read(field, &ITestFld::get_TestType, record.TestType) &&
                       read(field, &ITestFld::get_TrueTest, trueTest) &&
                       read(field, &ITestFld::get_Literal, record.Literal) &&
                       read(field, &ITestFld::get_OrderNum, record.OrderNumber);
    record.TrueTest = trueTest == QLatin1String("T");
    return whole;
}

// False when a member call failed; members before it stay written.
bool saveField(const clsIndexField& record, IIndexFld& field)
{
    return write(field, &IIndexFld::put_Name, record.FieldName) &&
           write(field, &IIndexFld::put_Line, record.Row) &&
           write(field, &IIndexFld::put_Column, record.Column) &&
           write(field, &IIndexFld::put_Length, record.Length) &&
           write(field, &IIndexFld::put_Level, record.Level) &&
           write(field, &IIndexFld::put_Type, record.FieldType) &&
           write(field, &IIndexFld::put_CenturyProcess, record.DateProcess) &&
           write(field, &IIndexFld::put_IsAscending, record.SortAscending ? -1 : 0) &&
           write(field, &IIndexFld::put_OrderNum, record.OrderNumber);
}

bool saveField(const clsIndexTestField& record, ITestFld& field)
{
    return write(field, &ITestFld::put_Name, record.FieldName) &&
           write(field, &ITestFld::put_Line, record.Row) &&
           write(field, &ITestFld::put_Column, record.Column) &&
           write(field, &ITestFld::put_Length, record.Length) &&
           write(field, &ITestFld::put_Frequency, record.Level) &&
           write(field, &ITestFld::put_TestType, record.TestType) &&
           write(field, &ITestFld::put_TrueTest,
                 record.TrueTest ? QStringLiteral("T") : QStringLiteral("F")) &&
           write(field, &ITestFld::put_Literal, record.Literal) &&
           write(field, &ITestFld::put_OrderNum, record.OrderNumber);
}

// Brings one kind of the definition's server fields into line with the record's collection:
// the server fields the record holds by name are saved over, the others deleted once the
// walk is over (so the walk runs over an unchanged list), and the record's remaining ones
// created at the end in collection order. False as soon as the fields cannot be read whole
// or a field cannot be saved, deleted or created.
template <class Field, class Record, class Erase>
bool bringInLine(const NamedCollection<Record>& records, const NameCall& first,
                 const NameCall& next, const NameCall& create, Erase erase)
{
    std::set<const Record*> matched;
    QStringList toDelete;
    bool saved = true;
    WholeRead read;
    read.walk<Field>(first, next, [&](Field& field) {
        if (!saved) return;
        const QString name = read.text(field, &Field::get_Name);
        if (read.failed()) return;
        const std::shared_ptr<Record> record = records.item(name);
        if (!record || matched.count(record.get())) {
            toDelete << name;
            return;
        }
        saved = saveField(*record, field);
        matched.insert(record.get());
    });
    if (read.failed() || !saved) return false;
    for (const QString& name : toDelete)
        if (erase(toBstr(name)).failed()) return false;
    for (const auto& entry : records) {
        if (matched.count(entry.item.get())) continue;
        com::Variant created;
        const ServerResult made = create(&created);
        const com::ComPtr<Field> field = answeredObject<Field>(made, created);
        if (!field || !saveField(*entry.item, *field)) return false;
    }
    return true;
}

// Each field of one kind, filed under its name, owned by `owner`.
template <class Field, class Record>
void readFields(WholeRead& read, const NameCall& first, const NameCall& next, const QString& owner,
                NamedCollection<Record>& records, bool& whole)
{
    read.walk<Field>(first, next, [&](Field& server) {
        auto record = std::make_shared<Record>();
        record->IndexName = owner;
        whole = readField(*record, server) && whole;
        records.add(read.text(server, &Field::get_Name), std::move(record));
    });
}

com::ComPtr<IIndexDef> definitionNamed(IReportProfile& profile, const QString& wanted)
{
    com::ComPtr<IIndexDef> found;
    WholeRead read;
    // An index name is one name whatever its letter case: "account" is the profile's
    // ACCOUNT, never a second definition beside it.
    read.walk<IIndexDef>(stepOf(profile, &IReportProfile::GetFirstIndexDefinition),
                         stepOf(profile, &IReportProfile::GetNextIndexDefinition),
                         [&](IIndexDef& definition) {
                             if (found) return;
                             const QString name = read.text(definition, &IIndexDef::get_Name);
                             if (!read.failed() && sameIndexName(name, wanted))
                                 found = com::ComPtr<IIndexDef>(&definition);
                         });
    // A list that broke off finds nothing: the definition may be the part not read.
    if (read.failed()) return {};
    return found;
}

bool writeDefinition(IIndexDef& definition, const IndexDefinitionWrite& values)
{
    if (serverInvoke(definition, &IIndexDef::put_Type, toBstr(values.type).get()).failed() ||
        serverInvoke(definition, &IIndexDef::put_SecurityIndex, values.securityIndex ? -1 : 0)
            .failed())
        return false;
    const bool fieldsWritten = bringInLine<IIndexFld>(
        values.fields, stepOf(definition, &IIndexDef::GetFirstIndexField),
        stepOf(definition, &IIndexDef::GetNextIndexField),
        stepOf(definition, &IIndexDef::CreateIndexField), [&](const com::Bstr& name) {
            return serverCall(definition, &IIndexDef::DeleteIndexField, name.get());
        });
    // A test field that cannot be written fails the write-back too: the definition would
    // otherwise test less than the user defined while the caller heard of success.
    return fieldsWritten &&
           bringInLine<ITestFld>(
               values.testFields, stepOf(definition, &IIndexDef::GetFirstTestField),
               stepOf(definition, &IIndexDef::GetNextTestField),
               stepOf(definition, &IIndexDef::CreateTestField), [&](const com::Bstr& name) {
                   return serverCall(definition, &IIndexDef::DeleteTestField, name.get());
               });
}

} // namespace

std::optional<std::vector<ListedIndexDefinition>>
listedIndexDefinitions(const ReportProfileHandle& profile)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return std::nullopt;
    WholeRead read;
    std::vector<ListedIndexDefinition> rows;
    read.walk<IIndexDef>(stepOf(*object, &IReportProfile::GetFirstIndexDefinition),
                         stepOf(*object, &IReportProfile::GetNextIndexDefinition),
                         [&](IIndexDef& definition) {
                             const QString name = read.text(definition, &IIndexDef::get_Name);
                             const QString type = read.text(definition, &IIndexDef::get_Type);
                             rows.push_back({name, type});
                         });
    if (read.failed()) return std::nullopt;
    return rows;
}

std::optional<QStringList> indexDefinitionNames(const ReportProfileHandle& profile)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return std::nullopt;
    return definitionNames(*object);
}

ServerResult deleteIndexDefinition(const ReportProfileHandle& profile, const QString& name)
{
    return serverCall(objectIn(profile), &IReportProfile::DeleteIndex, toBstr(name).get());
}

std::optional<IndexDefinitionRead> readIndexDefinition(const ReportProfileHandle& profile,
                                                       const QString& name)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return std::nullopt;
    const com::ComPtr<IIndexDef> definition = definitionNamed(*object, name);
    if (!definition) return std::nullopt;
    // What could not be read whole is no definition to edit: the caller says it cannot get it.
    WholeRead read;
    IndexDefinitionRead stored;
    stored.type = read.text(*definition, &IIndexDef::get_Type);
    const std::int32_t security = read.value(*definition, &IIndexDef::get_SecurityIndex);
    stored.name = read.text(*definition, &IIndexDef::get_Name);
    if (read.failed()) return std::nullopt;
    stored.securityIndex = security != 0;
    // A field whose members could not all be read is no field to edit or store.
    bool fieldsWhole = true;
    readFields<IIndexFld>(read, stepOf(*definition, &IIndexDef::GetFirstIndexField),
                          stepOf(*definition, &IIndexDef::GetNextIndexField), stored.name,
                          stored.fields, fieldsWhole);
    readFields<ITestFld>(read, stepOf(*definition, &IIndexDef::GetFirstTestField),
                         stepOf(*definition, &IIndexDef::GetNextTestField), stored.name,
                         stored.testFields, fieldsWhole);
    if (read.failed() || !fieldsWhole) return std::nullopt;
    return stored;
}

bool addIndexDefinition(const ReportProfileHandle& profile, const QString& name,
                        const IndexDefinitionWrite& values)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return false;
    com::Variant created;
    const ServerResult made = serverCall(*object, &IReportProfile::CreateIndexDefinition, &created);
    const com::ComPtr<IIndexDef> definition = answeredObject<IIndexDef>(made, created);
    if (!definition) return false;
    if (serverInvoke(definition, &IIndexDef::put_Name, toBstr(name).get()).failed()) return false;
    return writeDefinition(*definition, values);
}

bool updateIndexDefinition(const ReportProfileHandle& profile, const QString& name,
                           const IndexDefinitionWrite& values)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return false;
    const com::ComPtr<IIndexDef> definition = definitionNamed(*object, name);
    return definition && writeDefinition(*definition, values);
}

} // namespace desk
