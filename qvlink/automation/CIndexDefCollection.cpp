#include "qvlink/automation/CIndexDefCollection.h"

#include "qvlink/automation/CIndexDef.h"
#include "qvlink/automation/VariantArgs.h"

#include "platform/com/Guard.h"
#include "qvlink/core/report/CQuivReport.h"

namespace qvlink {

bool CIndexDefCollection::Fill(CQuivClient& session, std::string_view profile)
{
    std::optional<std::vector<CIndexDefinition>> definitions =
        session.RetrieveIndexDefinitions(profile);
    if (!definitions || definitions->empty()) return false;
    Take(std::move(*definitions));
    return true;
}

bool CIndexDefCollection::Fill(const CQuivReport& report)
{
    std::vector<CIndexDefinition> definitions;
    for (const auto& definition : report.RetrieveIndexDefinitions())
        definitions.push_back(*definition);
    Take(std::move(definitions));
    return true;
}

void CIndexDefCollection::Take(std::vector<CIndexDefinition> definitions)
{
    items_.clear();
    definitions_ = std::make_shared<std::vector<CIndexDefinition>>(std::move(definitions));
    for (CIndexDefinition& definition : *definitions_) {
        auto object = com::makeObject<CIndexDef>();
        object->BindElement(std::shared_ptr<CIndexDefinition>(definitions_, &definition));
        items_.append(object.get());
    }
}

HRESULT CIndexDefCollection::get__NewEnum(IUnknown** enumerator)
{
    return com::guardedMember(CLSID_IndexDefCollection, [&] {
        if (!definitions_) {
            if (enumerator) *enumerator = nullptr;
            return win::E_POINTER;
        }
        return items_.newEnum(enumerator);
    });
}

HRESULT CIndexDefCollection::get_Count(std::int32_t* count)
{
    return giveNumber(count, items_.count());
}

HRESULT CIndexDefCollection::get_Item(std::int32_t Index, VARIANT* item)
{
    if (!definitions_) return win::E_POINTER;
    return items_.item(Index, item);
}

} // namespace qvlink
