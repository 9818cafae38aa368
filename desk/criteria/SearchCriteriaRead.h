#pragma once
// The criteria a search collection holds, read whole, and one criterion added to one. A
// criterion read or added in part would show, keep or search for something nobody entered,
// so either fails as a whole and the caller tells the user.
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

struct SearchCriterion {
    std::int32_t field = 0;
    std::int32_t compare = 0;
    std::int32_t connector = 0;
    QString value;

    friend bool operator==(const SearchCriterion&, const SearchCriterion&) = default;
};

// Every criterion in order (none for no collection), or nothing when one could not be read.
[[nodiscard]] std::optional<std::vector<SearchCriterion>>
searchCriteriaOf(qvlink::ISearchCriteriaCollection* criteria);

// Whether the collection took the criterion.
[[nodiscard]] bool addSearchCriterion(qvlink::ISearchCriteriaCollection& criteria,
                                      const SearchCriterion& criterion);

// A copy of the criteria into `to`; false when one could not be read or added.
[[nodiscard]] bool copySearchCriteria(qvlink::ISearchCriteriaCollection& from,
                                      qvlink::ISearchCriteriaCollection& to);

} // namespace desk
