#pragma once
// Walks a GetFirst/GetNext pair of QvLink members for as long as they give istat 0, handing
// each object out as the interface the caller works through (null when the item holds no
// such object).
#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "platform/com/Variant.h"
#include "platform/win/HResult.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QStringList>

#include <cstdint>

namespace desk {

template <class I, class First, class Next, class Visit>
void walkObjects(First first, Next next, Visit visit)
{
    com::Variant item;
    std::int32_t istat = -1;
    for (win::HRESULT hr = first(&item, &istat); win::SUCCEEDED(hr) && istat == 0;
         hr = next(&item, &istat)) {
        const com::ComPtr<I> object = objectOf<I>(item);
        item.clear();
        istat = -1;
        visit(object);
    }
}

// The profile's index definitions in its order.
template <class Visit> void walkDefinitions(qvlink::IReportProfile& profile, Visit visit)
{
    walkObjects<qvlink::IIndexDef>(
        [&](com::VARIANT* item, std::int32_t* istat) {
            return profile.GetFirstIndexDefinition(item, istat);
        },
        [&](com::VARIANT* item, std::int32_t* istat) {
            return profile.GetNextIndexDefinition(item, istat);
        },
        visit);
}

// The names of the profile's index definitions in its order; an automation error while they
// are read ends the list there.
inline QStringList definitionNames(qvlink::IReportProfile& profile)
{
    QStringList names;
    walkDefinitions(profile, [&](const com::ComPtr<qvlink::IIndexDef>& definition) {
        com::Bstr name;
        if (definition && win::SUCCEEDED(definition->get_Name(name.out()))) names << fromBstr(name);
    });
    return names;
}

} // namespace desk
