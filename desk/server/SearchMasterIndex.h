#pragma once
// A master index as its search windows read it: the definition by name, its fields in key
// order, and the key criteria a chosen key turns into. The key lays the fields' values side
// by side in field order, a date field 8 characters (YYYYMMDD) whatever its Length, any other
// field its Length.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"
#include "desk/server/SearchCriteria.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

struct MasterIndexField {
    QString name;
    QString displayText;
    std::int32_t type = 0; // IndexFieldType: 1 numeric, 2 and 9 text, 3 to 8 dates
    std::int32_t length = 0;
    std::int32_t orderNumber = 0; // 1 for the first field of the key
};

// The definition of that name with its field count and name, each read whole; nothing when
// the logon is gone or any of them could not be had.
struct MasterIndexRead {
    MasterIndexDefHandle definition;
    std::int32_t fieldCount = 0;
    QString name;
};
[[nodiscard]] std::optional<MasterIndexRead> masterIndexNamed(const clsServer* server,
                                                              const QString& name);

// The definition's name.
[[nodiscard]] ServerValue<QString> masterIndexName(const MasterIndexDefHandle& definition);

// The definition's fields from GetFirstIndexField on, while the status is 0; nothing when
// the first cannot be had (a negative status or a failed call).
[[nodiscard]] std::optional<std::vector<MasterIndexField>>
masterIndexFields(const MasterIndexDefHandle& definition);

// The characters a field takes in a key.
[[nodiscard]] std::int32_t keyFieldWidth(std::int32_t type, std::int32_t length);

// Adds to `criteria` one criterion a field of the key: the field's position from 0, "=",
// "AND" (the last field "END") and the field's characters of the key, trimmed; a key that
// ends early gives empty values, which are sent all the same. The fields are read with
// GetIndexField for 1 to FieldCount; false when a read fails (the criteria added up to it
// stay).
[[nodiscard]] bool BuildKeyCriteria(const MasterIndexDefHandle& definition, const QString& key,
                                    const SearchCriteriaCollectionHandle& criteria);

} // namespace desk
