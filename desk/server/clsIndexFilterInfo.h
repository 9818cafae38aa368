#pragma once
// A named index filter of one open report version: the index it searches and its criteria.
// The report window keeps its filters while it is open, and the index filter dialog edits a
// copy of them; nothing stores them anywhere else.
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>

namespace desk {

struct clsIndexFilterInfo {
    // Nothing while the filter has no criteria.
    SearchCriteriaCollectionHandle IndexSearchColl;
    // Unique within one report window; the filter's key wherever it is kept.
    QString FilterName;
    QString IndexName;
    std::int32_t IndexNumber = 0;
};

} // namespace desk
