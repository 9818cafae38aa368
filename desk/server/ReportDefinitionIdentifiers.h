#pragma once
// The report identifiers of the profile the report window defines, as the window adds one
// taken from the page: those the profile holds, its identification criteria, and a new
// identifier written. Each answers what its call brought back.
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"

#include <QString>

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

// A new identifier of the profile: an empty handle when the call handed out none.
[[nodiscard]] ServerValue<ReportIdHandle> newDefinedIdentifier(const ReportProfileHandle& profile);
// Its name, place and sequence number: every value is written, and the first write that
// failed answers.
struct IdentifierPlace {
    QString name;
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t length = 0;
    std::int32_t sequence = 0;
};
[[nodiscard]] ServerResult writeIdentifier(const ReportIdHandle& identifier,
                                           const IdentifierPlace& place);

} // namespace desk
