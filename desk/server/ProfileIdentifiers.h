#pragma once
// A report profile's identification fields and their criteria collection, as the
// identification dialogs read and change them on the profile object. Nothing reaches the
// server until the profile is stored.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"
#include "desk/server/clsReportID.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

// Every identifier the profile holds, in its order, each read whole. Nothing, with the
// result to tell, when the list broke off, an entry was no identifier (the result is then
// the step that handed it out) or an identifier could not be read.
[[nodiscard]] ServerValue<std::optional<std::vector<clsReportID>>>
readReportIdentifiers(const ReportProfileHandle& profile);
// The names alone, in the profile's order; nothing, with the result of the read that failed,
// when an entry was no identifier (E_POINTER) or its name could not be read.
[[nodiscard]] ServerValue<std::optional<QStringList>>
readReportIdentifierNames(const ReportProfileHandle& profile);

// The identifier the profile holds under the sequence number; a null handle with an answered
// result when what the profile answered is no identifier.
[[nodiscard]] ServerValue<ReportIdHandle> findReportIdentifier(const ReportProfileHandle& profile,
                                                               std::int32_t number);
// A new identifier of the profile, numbered by it; a null handle when it made none.
[[nodiscard]] ServerValue<ReportIdHandle>
createReportIdentifier(const ReportProfileHandle& profile);
[[nodiscard]] ServerValue<std::int32_t> reportIdentifierNumber(const ReportIdHandle& identifier);
[[nodiscard]] ServerResult deleteReportIdentifier(const ReportProfileHandle& profile,
                                                  const QString& name);

// The profile's identification criteria as a collection; a null handle when it handed out
// none.
[[nodiscard]] ServerValue<SearchCriteriaCollectionHandle>
readIdentificationCriteriaCollection(const ReportProfileHandle& profile);
// An empty criteria collection made by the profile; a null handle when it made none.
[[nodiscard]] ServerValue<SearchCriteriaCollectionHandle>
newIdentificationCriteriaCollection(const ReportProfileHandle& profile);

} // namespace desk
