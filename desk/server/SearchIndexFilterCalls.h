#pragma once
// What the index filter dialog reads of an open version through the gateway: the version's
// indexes by name, an index's fields and number, and a new criteria collection for a filter.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

struct SearchFilterIndex {
    QString name;
    IndexDefHandle index;
};

struct SearchFilterIndexes {
    enum class End {
        Whole,      // every index of the version was read
        NoneListed, // the version answered that it has no index
        Unread,     // the walk or an index's name could not be read
    };
    // In the version's order; with Unread, those read before an index's name failed (none
    // when the walk itself was cut short).
    std::vector<SearchFilterIndex> indexes;
    End end = End::Whole;
};
// The version's index definitions from the first, each with its name.
[[nodiscard]] SearchFilterIndexes searchFilterIndexesOf(const ReportVersionHandle& version);

struct SearchFilterField {
    QString name;
    std::int32_t type = 0;
    std::int32_t length = 0;
};
// The index's fields in order, skipping what the index hands as no field object; nothing when
// there is no index, the first field cannot be had, a field cannot be read whole or the walk
// is cut short.
[[nodiscard]] std::optional<std::vector<SearchFilterField>>
searchFilterFieldsOf(const IndexDefHandle& index);

[[nodiscard]] ServerValue<std::int32_t> searchFilterIndexNumber(const IndexDefHandle& index);

// A new, empty criteria collection of the version; the handle is empty unless the call was
// answered with a collection.
[[nodiscard]] ServerValue<SearchCriteriaCollectionHandle>
newSearchFilterCriteria(const ReportVersionHandle& version);

} // namespace desk
