#pragma once
// The identification criteria of a report profile travel as one text in one field of the
// profile's record: each criterion's field number, operator and value, the criteria parted
// by " ^" and the connector. A value holding "^" would read back as other criteria, a
// value longer than a criterion's width is cut, and a text longer than its field would lose
// its last criteria; so criteria the text cannot carry whole are refused, with a box that
// names the width, before they reach the profile.
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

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

    friend bool operator==(const IdentificationCriterion&,
                           const IdentificationCriterion&) = default;
};

struct CriteriaRefusal {
    // The criterion refused, or the count of criteria when the whole text does not fit.
    std::size_t index = 0;
    ui::MessageBoxRequest box;
};

// The criteria a collection holds, in order (none for no collection); nothing when one could
// not be read whole, since a criterion passed over would be dropped when they are stored.
[[nodiscard]] std::optional<std::vector<IdentificationCriterion>>
identificationCriteriaOf(const SearchCriteriaCollectionHandle& collection);
// Whether the collection took the criterion.
[[nodiscard]] bool addIdentificationCriterion(const SearchCriteriaCollectionHandle& collection,
                                              const IdentificationCriterion& criterion);

// The profile's criteria text of the criteria, each code and value as stored. The profile's
// own writing of a criteria collection cuts a value to 50 characters and turns a code it does
// not know into 0, which would rewrite criteria another client stored; so the desk writes
// the text itself.
[[nodiscard]] QString
identificationCriteriaText(const std::vector<IdentificationCriterion>& criteria);
// Replaces the profile's criteria with the text of these.
[[nodiscard]] ServerResult
storeIdentificationCriteria(const ReportProfileHandle& profile,
                            const std::vector<IdentificationCriterion>& criteria);

// The same over the library's object itself, for the callers that still hold it.
[[nodiscard]] std::optional<std::vector<IdentificationCriterion>>
identificationCriteriaOf(qvlink::ISearchCriteriaCollection* collection);

// The length of the criteria's text as stored (one byte a character).
[[nodiscard]] std::size_t
identificationCriteriaLength(const std::vector<IdentificationCriterion>& criteria);
// The first criterion whose value does not fit, else the box when the whole text does not.
// A value among `stored` (the values the profile holds already) goes back whole as it came and
// is not checked against the width of a value typed.
[[nodiscard]] std::optional<CriteriaRefusal>
identificationCriteriaRefusal(const std::vector<IdentificationCriterion>& criteria,
                              const QStringList& stored = {});

} // namespace desk
