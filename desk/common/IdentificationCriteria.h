#pragma once
// The identification criteria of a report profile travel as one text in one field of the
// profile's record: each criterion's field number, operator and value, the criteria parted
// by " ^" and the connector. A value holding "^" would read back as other criteria, a
// value longer than a criterion's room is cut, and a text longer than its field would lose
// its last criteria; so criteria the text cannot carry whole are refused, with a box that
// names the room, before they reach the profile.
#include "desk/common/ServerResult.h"
#include "platform/ui/MessageBox.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

struct IdentificationCriterion {
    std::int32_t field = 0;
    std::int32_t compare = 0;
    std::int32_t connector = 0;
    QString value;
};

struct CriteriaRefusal {
    // The criterion refused, or the count of criteria when the whole text does not fit.
    std::size_t index = 0;
    ui::MessageBoxRequest box;
};

// The criteria a collection holds, in order; those it cannot hand out are passed over.
[[nodiscard]] std::vector<IdentificationCriterion>
identificationCriteriaOf(qvlink::ISearchCriteriaCollection* collection);

// The profile's criteria text of the criteria, each code and value as held. The profile's
// own writing of a criteria collection cuts a value to 50 characters and turns a code it does
// not know into 0, which would rewrite criteria another client stored; so the desk writes
// the text itself.
[[nodiscard]] QString
identificationCriteriaText(const std::vector<IdentificationCriterion>& criteria);
// Replaces the profile's criteria with the text of these.
[[nodiscard]] ServerResult
storeIdentificationCriteria(qvlink::IReportProfile& profile,
                            const std::vector<IdentificationCriterion>& criteria);

// The length of the criteria's text as stored (one byte a character).
[[nodiscard]] std::size_t
identificationCriteriaLength(const std::vector<IdentificationCriterion>& criteria);
// The first criterion whose value does not fit, else the box when the whole text does not.
[[nodiscard]] std::optional<CriteriaRefusal>
identificationCriteriaRefusal(const std::vector<IdentificationCriterion>& criteria);

} // namespace desk
