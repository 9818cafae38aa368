#include "desk/indexdefs/clsIndexDef.h"
#include "desk/common/AutomationText.h"
#include "desk/common/IndexName.h"
#include "desk/common/ObjectOf.h"
#include "desk/indexdefs/AutomationWalk.h"
#include "desk/indexdefs/IndexCodes.h"

#include <QStringList>

#include <set>

namespace desk {

using qvlink::IIndexDef;
using qvlink::IIndexFld;
using qvlink::IReportProfile;
using qvlink::ITestFld;

namespace {

QString nameOf(IIndexDef& definition)
{
    com::Bstr name;
    return win::SUCCEEDED(definition.get_Name(name.out())) ? fromBstr(name) : QString();
}

template <class I> QString fieldNameOf(I& field)
{
    com::Bstr name;
    return win::SUCCEEDED(field.get_Name(name.out())) ? fromBstr(name) : QString();
}

// Brings one kind of the definition's server fields into line with the record's collection:
// the server fields the record holds by name are saved over, the others deleted once the
// walk is over (so the walk runs over an unchanged list), and the record's remaining ones
// created at the end in collection order. False as soon as a field cannot be saved or
// created.
template <class Field, class Record, class First, class Next, class Create, class Delete,
          class Save>
bool bringInLine(const NamedCollection<Record>& records, First first, Next next, Create create,
                 Delete erase, Save save)
{
    std::set<const Record*> matched;
    QStringList toDelete;
    bool saved = true;
    walkObjects<Field>(first, next, [&](const com::ComPtr<Field>& field) {
        if (!saved || !field) return;
        const QString name = fieldNameOf(*field);
        const std::shared_ptr<Record> record = records.item(name);
        if (!record || matched.count(record.get())) {
            toDelete << name;
            return;
        }
        saved = save(*record, *field);
        matched.insert(record.get());
    });
    if (!saved) return false;
    for (const QString& name : toDelete) {
        std::int32_t istat = 0;
        (void)erase(toBstr(name), &istat);
    }
    for (const auto& entry : records) {
        if (matched.count(entry.item.get())) continue;
        com::Variant created;
        std::int32_t istat = -1;
        const win::HRESULT hr = create(&created, &istat);
        const com::ComPtr<Field> field = objectOf<Field>(created);
        if (!win::SUCCEEDED(hr) || istat != 0 || !field || !save(*entry.item, *field)) return false;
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
    // An index name is one name whatever its letter case: "account" is the profile's
    // ACCOUNT, never a second definition beside it.
    walkDefinitions(profile, [&](const com::ComPtr<IIndexDef>& definition) {
        if (!found && definition && sameIndexName(nameOf(*definition), IndexName))
            found = definition;
    });
    return found;
}

bool clsIndexDef::Initialize(IReportProfile& profile)
{
    if (IndexName.isEmpty()) return false;
    const com::ComPtr<IIndexDef> definition = FindDefinition(profile);
    if (!definition) return false;
    com::Bstr type;
    if (win::SUCCEEDED(definition->get_Type(type.out()))) Level = fromBstr(type);
    std::int32_t security = 0;
    (void)definition->get_SecurityIndex(&security);
    SecurityIndex = security != 0;
    const QString owner = nameOf(*definition);
    // The name as the profile spells it.
    IndexName = owner;
    walkObjects<IIndexFld>(
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition->GetFirstIndexField(item, istat);
        },
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition->GetNextIndexField(item, istat);
        },
        [&](const com::ComPtr<IIndexFld>& server) {
            if (!server) return;
            auto field = std::make_shared<clsIndexField>();
            field->IndexName = owner;
            field->Initialize(*server);
            fields_.add(fieldNameOf(*server), std::move(field));
        });
    walkObjects<ITestFld>(
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition->GetFirstTestField(item, istat);
        },
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition->GetNextTestField(item, istat);
        },
        [&](const com::ComPtr<ITestFld>& server) {
            if (!server) return;
            auto field = std::make_shared<clsIndexTestField>();
            field->IndexName = owner;
            field->Initialize(*server);
            testFields_.add(fieldNameOf(*server), std::move(field));
        });
    return true;
}

// A definition holds at most six fields and six test fields; a record beyond that is
// refused before the profile is touched, rather than written in part.
bool clsIndexDef::withinLimits() const
{
    return fields_.size() <= static_cast<std::size_t>(indexcodes::kMaxFields) &&
           testFields_.size() <= static_cast<std::size_t>(indexcodes::kMaxTestFields);
}

bool clsIndexDef::Add(IReportProfile& profile)
{
    if (!withinLimits()) return false;
    com::Variant created;
    std::int32_t istat = -1;
    if (!win::SUCCEEDED(profile.CreateIndexDefinition(&created, &istat)) || istat != 0)
        return false;
    const com::ComPtr<IIndexDef> definition = objectOf<IIndexDef>(created);
    if (!definition) return false;
    const com::Bstr name = toBstr(IndexName);
    if (!win::SUCCEEDED(definition->put_Name(name.get()))) return false;
    return WriteDefinition(*definition);
}

bool clsIndexDef::Update(IReportProfile& profile)
{
    if (!withinLimits()) return false;
    const com::ComPtr<IIndexDef> definition = FindDefinition(profile);
    return definition && WriteDefinition(*definition);
}

bool clsIndexDef::WriteDefinition(IIndexDef& definition) const
{
    const com::Bstr type = toBstr(Level);
    if (!win::SUCCEEDED(definition.put_Type(type.get())) ||
        !win::SUCCEEDED(definition.put_SecurityIndex(SecurityIndex ? -1 : 0)))
        return false;
    const bool fieldsWritten = bringInLine<IIndexFld>(
        fields_,
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition.GetFirstIndexField(item, istat);
        },
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition.GetNextIndexField(item, istat);
        },
        [&](com::VARIANT* item, std::int32_t* istat) {
            return definition.CreateIndexField(item, istat);
        },
        [&](const com::Bstr& name, std::int32_t* istat) {
            return definition.DeleteIndexField(name.get(), istat);
        },
        [](const clsIndexField& record, IIndexFld& field) { return record.SaveIndexField(field); });
    // A test field that cannot be written fails the write-back too: the definition would
    // otherwise test less than the user defined while the caller heard of success.
    return fieldsWritten && bringInLine<ITestFld>(
                                testFields_,
                                [&](com::VARIANT* item, std::int32_t* istat) {
                                    return definition.GetFirstTestField(item, istat);
                                },
                                [&](com::VARIANT* item, std::int32_t* istat) {
                                    return definition.GetNextTestField(item, istat);
                                },
                                [&](com::VARIANT* item, std::int32_t* istat) {
                                    return definition.CreateTestField(item, istat);
                                },
                                [&](const com::Bstr& name, std::int32_t* istat) {
                                    return definition.DeleteTestField(name.get(), istat);
                                },
                                [](const clsIndexTestField& record, ITestFld& field) {
                                    return record.SaveTestField(field);
                                });
}

} // namespace desk
