#pragma once
// IndexDefCollection: every index definition of one report profile or open version, one
// IndexDef per definition in list order. The collection owns the list; each IndexDef it
// hands out keeps the list alive.
#include "qvlink/automation/QvLinkLib.h"
#include "qvlink/automation/VariantCollection.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CIndexDefinition.h"

#include <memory>
#include <string_view>
#include <vector>

namespace qvlink {

class CQuivReport;

class CIndexDefCollection : public com::Object<CIndexDefCollection, IIndexDefCollection,
                                               com::SupportErrorInfoFor<IIndexDefCollection>> {
public:
    // The profile's definitions from the server; false when none come back.
    bool Fill(CQuivClient& session, std::string_view profile);
    // The definitions the version loaded when it opened; an empty list when there are none.
    bool Fill(const CQuivReport& report);

    HRESULT get__NewEnum(IUnknown** enumerator) override;
    HRESULT get_Count(std::int32_t* count) override;
    HRESULT get_Item(std::int32_t Index, VARIANT* item) override;

private:
    void Take(std::vector<CIndexDefinition> definitions);

    std::shared_ptr<std::vector<CIndexDefinition>> definitions_;
    VariantCollection items_;
};

} // namespace qvlink
