#pragma once
// The master index key: the values of a master index's fields side by side in field order,
// a date field 8 characters (YYYYMMDD) whatever its Length, any other field its Length. The
// search dialog builds key patterns of this layout, the key browse cuts keys into fields,
// and the versions window turns a chosen key back into one criterion a field. Plain
// functions over QvLink's master index objects, shared by those windows and by the output
// of their search results.
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

struct MasterIndexField {
    QString name;
    QString displayText;
    std::int32_t type = 0; // IndexFieldType: 1 numeric, 2 and 9 text, 3 to 8 dates
    std::int32_t length = 0;
    std::int32_t orderNumber = 0; // 1 for the first field of the key
};

// The definition's fields from GetFirstIndexField on, while the status is 0; nothing when
// the first cannot be had (a negative status or a failed call).
[[nodiscard]] std::optional<std::vector<MasterIndexField>>
masterIndexFields(qvlink::IMasterIndexDef& definition);

// The characters a field takes in a key.
[[nodiscard]] std::int32_t keyFieldWidth(std::int32_t type, std::int32_t length);

// One field of a search key pattern: the value V typed for it, the operator code, the
// field's type and length N (both -1 for a field the definition does not hold), the
// criterion's 1-based position k and the position L of the last criterion holding a value
// (-1 for none).
[[nodiscard]] QString FormatKeyField(const QString& value, std::int32_t op, std::int32_t type,
                                     std::int32_t length, std::int32_t position,
                                     std::int32_t lastValued);

// A field's slice of a key as the key browse shows it; nothing when a numeric field holds
// what is not a number (the definition changed since the key was stored).
[[nodiscard]] std::optional<QString> FormatFieldValue(const QString& value, std::int32_t type);

// A new, empty criteria collection of QvLink's own class, made directly (not through a
// connection); nothing when it cannot be made.
[[nodiscard]] com::ComPtr<qvlink::ISearchCriteriaCollection> newSearchCriteria();

// Adds to `criteria` one criterion a field of the key: the field's position from 0, "=",
// "AND" (the last field "END") and the field's characters of the key, trimmed; a key that
// ends early gives empty values, which are sent all the same. The fields are read with
// GetIndexField for 1 to FieldCount; false when a read fails (the criteria added up to it
// stay).
[[nodiscard]] bool BuildKeyCriteria(qvlink::IMasterIndexDef& definition, const QString& key,
                                    qvlink::ISearchCriteriaCollection& criteria);

} // namespace desk
