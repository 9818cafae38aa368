#pragma once
// IndexDefCollection: every index definition of one report profile or open version, one
// IndexDef per definition in list order. The collection owns the list; each IndexDef it
// hands out keeps the list alive.
#include "qvlink/automation/ListCollectionObject.h"
#include "qvlink/automation/QvLinkDefinitions.h"
#include "qvlink/automation/Wrapped.h"

#include "qvlink/core/records/CIndexDefinition.h"

#include <string_view>

namespace qvlink {

class CQuivReport;

class CIndexDefCollection
    : public ListCollectionObject<CIndexDefCollection, IIndexDefCollection, CIndexDefinition,
                                  CLSID_IndexDefCollection> {
public:
    // The profile's definitions from the server; false when none come back.
    bool Fill(CQuivClient& session, std::string_view profile);
    // The definitions the version loaded when it opened; an empty list when there are none.
    bool Fill(const CQuivReport& report);
};

} // namespace qvlink
