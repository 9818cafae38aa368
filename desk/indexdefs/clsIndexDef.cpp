#include "desk/indexdefs/clsIndexDef.h"
#include "desk/indexdefs/IndexCodes.h"

namespace desk {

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

bool clsIndexDef::Initialize(const ReportProfileHandle& profile)
{
    if (IndexName.isEmpty()) return false;
    std::optional<IndexDefinitionRead> stored = readIndexDefinition(profile, IndexName);
    if (!stored) return false;
    Level = stored->type;
    SecurityIndex = stored->securityIndex;
    // The name as the profile spells it.
    IndexName = stored->name;
    for (const auto& entry : stored->fields)
        fields_.add(entry.key, entry.item);
    for (const auto& entry : stored->testFields)
        testFields_.add(entry.key, entry.item);
    return true;
}

// A definition holds at most six fields and six test fields; a record beyond that is
// refused before the profile is touched, rather than written in part.
bool clsIndexDef::withinLimits() const
{
    return fields_.size() <= static_cast<std::size_t>(indexcodes::kMaxFields) &&
           testFields_.size() <= static_cast<std::size_t>(indexcodes::kMaxTestFields);
}

IndexDefinitionWrite clsIndexDef::written() const
{
    return {Level, SecurityIndex, fields_, testFields_};
}

bool clsIndexDef::Add(const ReportProfileHandle& profile)
{
    return withinLimits() && addIndexDefinition(profile, IndexName, written());
}

bool clsIndexDef::Update(const ReportProfileHandle& profile)
{
    return withinLimits() && updateIndexDefinition(profile, IndexName, written());
}

} // namespace desk
