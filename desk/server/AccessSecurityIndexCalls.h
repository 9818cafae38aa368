#pragma once
// The calls the security index dialogs make of the server, apart from the criteria's record
// store: an owner's list of security indexes, one index looked up, made or deleted, where an
// index object is filed, and the index definition whose fields its criteria test.
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

class clsServer;

// One security index of an owner, as the list shows it.
struct SecurityIndexRow {
    QString report;
    QString indexName;
    std::int32_t number = 0;
    friend bool operator==(const SecurityIndexRow&, const SecurityIndexRow&) = default;
};

// The owner's security indexes in the server's order; nothing when the list broke off or an
// index could not be read whole.
[[nodiscard]] std::optional<std::vector<SecurityIndexRow>>
securityIndexRows(const clsServer& server, const QString& owner);

// Whether the server holds the owner's index, and the index when it does: one request.
// Unknown without a logon.
struct SecurityIndexFound {
    Listing listing = Listing::Unknown;
    SecurityIndexHandle index;
};
[[nodiscard]] SecurityIndexFound securityIndexLookup(const clsServer* server, const QString& owner,
                                                     const QString& report, std::int32_t number);

// The report and index number the index object holds, answered without a request; nothing
// when it could not tell them.
[[nodiscard]] std::optional<std::pair<QString, std::int32_t>>
securityIndexPlace(const SecurityIndexHandle& index);

// Deletes the owner's index: a store, whose result notes a logon the server ended.
[[nodiscard]] ServerResult deleteSecurityIndex(const clsServer& server, const QString& owner,
                                               const QString& report, std::int32_t number);

// A new index object of the owner for the report's index (stored by the list's OK); a null
// handle when the server made none.
[[nodiscard]] SecurityIndexHandle newSecurityIndex(const clsServer& server, const QString& owner,
                                                   const QString& report, std::int32_t number);

// The index definition of a report profile's index, or the step that brought none.
struct SecurityIndexDefinition {
    enum class Failure { None, ReportDefinition, IndexDefinition };
    Failure failure = Failure::None;
    IndexDefHandle definition;
};
[[nodiscard]] SecurityIndexDefinition
securityIndexDefinition(const clsServer* server, const QString& report, std::int32_t number);

// A field of an index definition as the criteria grid offers it.
struct SecurityIndexField {
    QString name;
    std::int32_t type = 0;
    std::int32_t number = 0;
};
// The definition's fields in order; nothing when the list broke off or a field could not be
// read whole.
[[nodiscard]] std::optional<std::vector<SecurityIndexField>>
securityIndexFields(const IndexDefHandle& definition);
// The definition's name.
[[nodiscard]] ServerValue<QString> securityIndexDefinitionName(const IndexDefHandle& definition);

} // namespace desk
