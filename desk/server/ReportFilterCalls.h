#pragma once
// What the report window's index modes read of an open version through the gateway: its index
// definitions and their names, an index's fields, the criteria of a filter, and whether an
// index holds any value under criteria. Each read answers its result, never a value in place
// of one; a list that could not be read whole is nothing, never fewer than it holds.
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

// The version's index definitions in its order; nothing when the list broke off.
[[nodiscard]] std::optional<std::vector<IndexDefHandle>>
reportIndexDefinitions(const ReportVersionHandle& version);
[[nodiscard]] ServerValue<QString> reportIndexName(const IndexDefHandle& index);

// An index field as a browse slot shows it.
struct ReportIndexFieldShape {
    QString name;
    std::int32_t length = 0;
};
// The name and length of each of the index's fields, in order; nothing when they could not be
// read whole.
[[nodiscard]] std::optional<std::vector<ReportIndexFieldShape>>
reportIndexFields(const IndexDefHandle& index);

// An index field as a criterion is built for it.
struct ReportIndexFieldKind {
    std::int32_t type = 0;
    std::int32_t length = 0;
};
// The type and length of the index's field of that number (from 0); the first read that failed
// otherwise, which is refused without words of its own when the index handed out no field.
[[nodiscard]] ServerValue<ReportIndexFieldKind> reportIndexField(const IndexDefHandle& index,
                                                                 std::int32_t number);

[[nodiscard]] ServerValue<std::int32_t>
reportCriteriaCount(const SearchCriteriaCollectionHandle& criteria);
// The value the criterion at that position (from 1) searches for; the first read that failed
// otherwise, which is refused without words of its own when the collection handed out no
// criterion there.
[[nodiscard]] ServerValue<QString>
reportCriterionValue(const SearchCriteriaCollectionHandle& criteria, std::int32_t position);

// The version's read of the first value of the index of that number that the criteria (none:
// every value) admit. Only its outcome is wanted: a value is there, there is none (a status
// of -1), or the version could not say.
[[nodiscard]] ServerResult readFirstIndexValue(const ReportVersionHandle& version,
                                               std::int32_t indexNumber,
                                               const SearchCriteriaCollectionHandle& criteria);

} // namespace desk
