#pragma once
// The report identifiers of the profile the report window defines, as the window adds one
// taken from the page: those the profile holds, its identification criteria, and a new
// identifier added whole. Each answers what its call brought back. These change the profile
// object alone; the server receives the profile when it is saved.
#include "desk/server/Handles.h"
#include "desk/server/IdentificationCriteria.h"
#include "desk/server/ServerResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

// Every identifier the profile holds, whatever its sequence number; nothing when the walk
// broke off or handed out something that is no identifier.
[[nodiscard]] std::optional<std::vector<ReportIdHandle>>
definedIdentifiers(const ReportProfileHandle& profile);
[[nodiscard]] ServerValue<std::int32_t> identifierSequence(const ReportIdHandle& identifier);
[[nodiscard]] ServerValue<QString> identifierName(const ReportIdHandle& identifier);

// The profile's identification criteria: an empty handle when the call handed out none.
[[nodiscard]] ServerValue<SearchCriteriaCollectionHandle>
definedIdentificationCriteria(const ReportProfileHandle& profile);

// An identifier to add: its name and its place on the page.
struct IdentifierEntry {
    QString name;
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t length = 0;
};

// What adding an identifier came to: the step that failed (answered when none did), and
// whether the identifier it had made is left in the profile, written in part, because it could
// not be taken out again.
struct [[nodiscard]] IdentifierAddition {
    ServerResult result;
    bool leftInProfile = false;
};

// Adds an identifier to the profile, numbered by it, with the entry's name and place, and with
// `criteria` (when given) as the profile's identification criteria, the last of them the new
// identifier's, numbered for it. Whole or not at all: a step that fails takes the identifier it
// made out again, so that the profile holds what it had, the one the library added but could not
// hand out included. `namesBefore`, the names of the identifiers the profile had, tell whether a
// name picks out the new identifier alone, since the profile takes one out by its name; the entry's
// name must be none of them.
[[nodiscard]] IdentifierAddition
addDefinedIdentifier(const ReportProfileHandle& profile, const IdentifierEntry& entry,
                     std::optional<std::vector<IdentificationCriterion>> criteria,
                     const QStringList& namesBefore);

} // namespace desk
