#pragma once
// The identification criteria of a report profile travel as one text in one field of the
// profile's record: each criterion's field number, operator and value, the criteria parted
// by " ^" and the connector. A value holding "^" would read back as other criteria, a
// value longer than a criterion's room is cut, and a text longer than its field would lose
// its last criteria; so criteria the text cannot carry whole are refused, with a box that
// names the room, before they reach the profile.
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

// The length of the text the profile builds of the criteria (one byte a character).
[[nodiscard]] std::size_t
identificationCriteriaLength(const std::vector<IdentificationCriterion>& criteria);
// The first criterion whose value does not fit, else the box when the whole text does not.
[[nodiscard]] std::optional<CriteriaRefusal>
identificationCriteriaRefusal(const std::vector<IdentificationCriterion>& criteria);

} // namespace desk
