#pragma once
// The criteria a search collection holds, read whole, and one criterion added to one. A
// criterion read or added in part would show, keep or search for something nobody entered,
// so either fails as a whole and the caller says so.
#include "desk/server/Handles.h"
#include "desk/server/IdentificationCriteria.h"

#include <optional>
#include <vector>

namespace desk {

// One criterion as the collection holds it: field number, operator, connector and value.
using SearchCriterion = IdentificationCriterion;

// Every criterion in order (none for no collection), or nothing when one could not be read.
[[nodiscard]] std::optional<std::vector<SearchCriterion>>
searchCriteriaOf(const SearchCriteriaCollectionHandle& criteria);

// Adds the criterion: the collection's answer, which says why when it did not take it. No
// collection takes none.
[[nodiscard]] ServerResult addSearchCriterion(const SearchCriteriaCollectionHandle& criteria,
                                              const SearchCriterion& criterion);

// A copy of the criteria into `to`; false when one could not be read or added.
[[nodiscard]] bool copySearchCriteria(const SearchCriteriaCollectionHandle& from,
                                      const SearchCriteriaCollectionHandle& to);

} // namespace desk
