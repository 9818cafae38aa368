#include "desk/indexdefs/clsIndexDef.h"
#include "desk/common/AutomationText.h"
#include "desk/common/IndexName.h"
#include "desk/common/NameWalk.h"
#include "desk/common/ServerCall.h"
#include "desk/common/WholeRead.h"
#include "desk/indexdefs/IndexCodes.h"
#include "desk/server/HandleAccess.h"

#include <QStringList>

#include <set>

namespace desk {

using qvlink::IIndexDef;
using qvlink::IIndexFld;
using qvlink::IReportProfile;
using qvlink::ITestFld;

namespace {

// One step of a definition's walk or creation, through the gateway.
template <class I, class M> NameCall stepOf(I& object, M member)
{
    return [&object, member](com::VARIANT* item) { return serverCall(object, member, item); };
}

// Brings one kind of the definition's server fields into line with the record's collection:
// the server fields the record holds by name are saved over, the others deleted once the
// walk is over (so the walk runs over an unchanged list), and the record's remaining ones
// created at the end in collection order. False as soon as the fields cannot be read whole
// or a field cannot be saved, deleted or created.
template <class Field, class Record, class Erase, class Save>
bool bringInLine(const NamedCollection<Record>& records, const NameCall& first,
                 const NameCall& next, const NameCall& create, Erase erase, Save save)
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
        saved = save(*record, field);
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
        if (!field || !save(*entry.item, *field)) return false;
    }
    return true;
}

} // namespace

void clsIndexDef::Copy(const clsIndexDef& source)
{
    IndexName = source.IndexName;
    Level = source.Level;
    SecurityIndex = source.SecurityIndex;
    for (const auto& entry : source.fields_) {
        fields_.add(entry.item->FieldName, std::make_shared<clsIndexField>(*entry.item));
    }
    for (const auto& entry : source.testFields_) {
        testFields_.add(entry.item->FieldName, std::make_shared<clsIndexTestField>(*entry.item));
    }
}

com::ComPtr<IIndexDef> clsIndexDef::FindDefinition(IReportProfile& profile) const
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
                             if (!read.failed() && sameIndexName(name, IndexName))
                                 found = com::ComPtr<IIndexDef>(&definition);
                         });
    // A list that broke off finds nothing: the definition may be the part not read.
    if (read.failed()) return {};
    return found;
}

bool clsIndexDef::Initialize(IReportProfile& profile)
{
    if (IndexName.isEmpty()) return false;
    const com::ComPtr<IIndexDef> definition = FindDefinition(profile);
    if (!definition) return false;
    // What could not be read whole is no definition to edit: the caller says it cannot get it.
    WholeRead read;
    const QString level = read.text(*definition, &IIndexDef::get_Type);
    const std::int32_t security = read.value(*definition, &IIndexDef::get_SecurityIndex);
    const QString owner = read.text(*definition, &IIndexDef::get_Name);
    if (read.failed()) return false;
    // A field whose members could not all be read is no field to edit or store.
    bool fieldsWhole = true;
    NamedCollection<clsIndexField> fields;
    read.walk<IIndexFld>(stepOf(*definition, &IIndexDef::GetFirstIndexField),
                         stepOf(*definition, &IIndexDef::GetNextIndexField),
                         [&](IIndexFld& server) {
                             auto field = std::make_shared<clsIndexField>();
                             field->IndexName = owner;
                             fieldsWhole = field->Initialize(server) && fieldsWhole;
                             fields.add(read.text(server, &IIndexFld::get_Name), std::move(field));
                         });
    NamedCollection<clsIndexTestField> testFields;
    read.walk<ITestFld>(stepOf(*definition, &IIndexDef::GetFirstTestField),
                        stepOf(*definition, &IIndexDef::GetNextTestField), [&](ITestFld& server) {
                            auto field = std::make_shared<clsIndexTestField>();
                            field->IndexName = owner;
                            fieldsWhole = field->Initialize(server) && fieldsWhole;
                            testFields.add(read.text(server, &ITestFld::get_Name),
                                           std::move(field));
                        });
    if (read.failed() || !fieldsWhole) return false;
    Level = level;
    SecurityIndex = security != 0;
    // The name as the profile spells it.
    IndexName = owner;
    for (const auto& entry : fields)
        fields_.add(entry.key, entry.item);
    for (const auto& entry : testFields)
        testFields_.add(entry.key, entry.item);
    return true;
}

// A definition holds at most six fields and six test fields; a record beyond that is
// refused before the profile is touched, rather than written in part.
bool clsIndexDef::Initialize(const ReportProfileHandle& profile)
{
    return profile && Initialize(*objectIn(profile));
}

bool clsIndexDef::withinLimits() const
{
    return fields_.size() <= static_cast<std::size_t>(indexcodes::kMaxFields) &&
           testFields_.size() <= static_cast<std::size_t>(indexcodes::kMaxTestFields);
}

bool clsIndexDef::Add(IReportProfile& profile)
{
    if (!withinLimits()) return false;
    com::Variant created;
    const ServerResult made = serverCall(profile, &IReportProfile::CreateIndexDefinition, &created);
    const com::ComPtr<IIndexDef> definition = answeredObject<IIndexDef>(made, created);
    if (!definition) return false;
    if (serverInvoke(definition, &IIndexDef::put_Name, toBstr(IndexName).get()).failed())
        return false;
    return WriteDefinition(*definition);
}

bool clsIndexDef::Add(const ReportProfileHandle& profile)
{
    return profile && Add(*objectIn(profile));
}

bool clsIndexDef::Update(IReportProfile& profile)
{
    if (!withinLimits()) return false;
    const com::ComPtr<IIndexDef> definition = FindDefinition(profile);
    return definition && WriteDefinition(*definition);
}

bool clsIndexDef::WriteDefinition(IIndexDef& definition) const
{
    if (serverInvoke(definition, &IIndexDef::put_Type, toBstr(Level).get()).failed() ||
        serverInvoke(definition, &IIndexDef::put_SecurityIndex, SecurityIndex ? -1 : 0).failed())
        return false;
    const bool fieldsWritten = bringInLine<IIndexFld>(
        fields_, stepOf(definition, &IIndexDef::GetFirstIndexField),
        stepOf(definition, &IIndexDef::GetNextIndexField),
        stepOf(definition, &IIndexDef::CreateIndexField),
        [&](const com::Bstr& name) {
            return serverCall(definition, &IIndexDef::DeleteIndexField, name.get());
        },
        [](const clsIndexField& record, IIndexFld& field) { return record.SaveIndexField(field); });
    // A test field that cannot be written fails the write-back too: the definition would
    // otherwise test less than the user defined while the caller heard of success.
    return fieldsWritten &&
           bringInLine<ITestFld>(
               testFields_, stepOf(definition, &IIndexDef::GetFirstTestField),
               stepOf(definition, &IIndexDef::GetNextTestField),
               stepOf(definition, &IIndexDef::CreateTestField),
               [&](const com::Bstr& name) {
                   return serverCall(definition, &IIndexDef::DeleteTestField, name.get());
               },
               [](const clsIndexTestField& record, ITestFld& field) {
                   return record.SaveTestField(field);
               });
}

} // namespace desk
