/*
 * Fills the collection from a server session or from an open report, with makeIndexDef as the step
 * that wraps a list element in an automation object.
 */
#include "qvlink/automation/CIndexDefCollection.h"

#include "qvlink/automation/CIndexDef.h"

#include "qvlink/core/report/CQuivReport.h"

#include <memory>
#include <vector>

namespace qvlink {

namespace {

com::ComPtr<CIndexDef> makeIndexDef(std::shared_ptr<CIndexDefinition> definition)
{
    auto object = com::makeObject<CIndexDef>();
    object->BindElement(std::move(definition));
    return object;
}

} // namespace

bool CIndexDefCollection::Fill(CQuivClient& session, std::string_view profile)
{
    return list_.fill(session.RetrieveIndexDefinitions(profile), makeIndexDef);
}

bool CIndexDefCollection::Fill(const CQuivReport& report)
{
    // Copied by value, so the collection has records apart from the report's own list.
    std::vector<CIndexDefinition> definitions;
    for (const auto& definition : report.RetrieveIndexDefinitions())
        definitions.push_back(*definition);
    list_.take(std::move(definitions), makeIndexDef);
    return true;
}

} // namespace qvlink
