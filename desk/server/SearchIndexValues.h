#pragma once
// An index of an open report version as the index browse reads it: the index's fields, and
// the values the criteria let through, each with the fields as the index gave them while it
// was read.
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

struct IndexBrowseRequest;

struct IndexField {
    QString name;
    std::int32_t length = 0;
    std::int32_t type = 0;
};

// The index's fields from the first; nothing when the first cannot be had, a field cannot be
// read whole or the walk is cut short. A field the index hands as no field object stands as
// one without name, length or type.
[[nodiscard]] std::optional<std::vector<IndexField>> indexFieldsOf(const IndexDefHandle& index);

struct IndexValue {
    QString text;
    std::int32_t offset = 0;
    // The fields as read just before the value: each value is cut by them.
    std::vector<IndexField> fields;
};
struct IndexValuesRead {
    enum class End {
        Whole,      // every value was read
        FieldsLost, // the fields could not be read again before a value
        Unread,     // the index's number, a value or a step could not be read
        Cancelled,  // the user cancelled the walk part-way
    };
    std::vector<IndexValue> values;
    End end = End::Whole;
};
// The index's values that the criteria (none: every value) let through, walked from the first.
// Under a long action (desk/common/LongAction.h) the walk shows how many values it has read,
// and stops at its Cancel.
[[nodiscard]] IndexValuesRead indexValuesOf(const ReportVersionHandle& version,
                                            const IndexDefHandle& index,
                                            const SearchCriteriaCollectionHandle& criteria);

// What the index browse is opened on: the version, its index and the criteria (none: every
// value), as the report window and the index filter dialog hand them.
struct IndexBrowseHandles {
    ReportVersionHandle version;
    IndexDefHandle index;
    SearchCriteriaCollectionHandle criteria;
};
[[nodiscard]] IndexBrowseHandles browseHandlesOf(const IndexBrowseRequest& request);

} // namespace desk
