#pragma once
// The criteria a search collection holds, read whole, and one criterion added to one. A
// criterion read or added in part would show, keep or search for something nobody entered,
// so either fails as a whole and the caller tells the user.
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

// Whether the collection took the criterion.
[[nodiscard]] bool addSearchCriterion(const SearchCriteriaCollectionHandle& criteria,
                                      const SearchCriterion& criterion);

// A copy of the criteria into `to`; false when one could not be read or added.
[[nodiscard]] bool copySearchCriteria(const SearchCriteriaCollectionHandle& from,
                                      const SearchCriteriaCollectionHandle& to);

// The same for windows that still hold the collection itself rather than its handle; they
// pass it on and never call it.
[[nodiscard]] std::optional<std::vector<SearchCriterion>>
searchCriteriaOf(qvlink::ISearchCriteriaCollection* criteria);
[[nodiscard]] bool addSearchCriterion(qvlink::ISearchCriteriaCollection& criteria,
                                      const SearchCriterion& criterion);
[[nodiscard]] bool copySearchCriteria(qvlink::ISearchCriteriaCollection& from,
                                      qvlink::ISearchCriteriaCollection& to);

} // namespace desk
