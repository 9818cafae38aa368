#pragma once
// The master index key: the values of a master index's fields side by side in field order,
// a date field 8 characters (YYYYMMDD) whatever its Length, any other field its Length. The
// search dialog builds key patterns of this layout, the key browse cuts keys into fields,
// and the versions window turns a chosen key back into one criterion a field (the gateway's
// reads of the master index, SearchMasterIndex.h). Plain functions shared by those windows
// and by the output of their search results.
#include "desk/server/SearchMasterIndex.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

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

} // namespace desk
