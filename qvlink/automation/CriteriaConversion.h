#pragma once
// A criteria collection handed to a search in a VARIANT, read into the criteria the
// client library sends. Any object that answers ISearchCriteriaCollection, with items
// that answer ISearchFldCriteria, will do.
#include "qvlink/core/records/CSearchFieldCriteria.h"

#include "platform/com/Variant.h"

#include <optional>
#include <vector>

namespace qvlink {

// Nothing when the VARIANT holds no such collection or any item cannot be read; an empty
// list for an empty collection. Operators outside their codes become 0 and values are cut
// to 50 characters.
std::optional<std::vector<CSearchFieldCriteria>> criteriaFromVariant(const com::VARIANT& argument);

} // namespace qvlink
