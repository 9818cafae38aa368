#pragma once
// The criteria of a search as the search windows build and read them: a collection made
// through the logon, through a report version or as QvLink's own class, each criterion read
// or added whole. A criterion read or added in part would show, keep or search for what
// nobody entered, so either fails as a whole and the window tells the user.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

// One criterion as the collection holds it: field number, operator, connector and value.
struct SearchTerm {
    std::int32_t field = 0;
    std::int32_t compare = 0;
    std::int32_t connector = 0;
    QString value;

    friend bool operator==(const SearchTerm&, const SearchTerm&) = default;
};

// A new, empty collection of QvLink's own class, made directly (not through a connection);
// nothing when it cannot be made.
[[nodiscard]] SearchCriteriaCollectionHandle newSearchCriteria();
// A new, empty collection made through the logon's connection; a failed call, or a call that
// handed no collection, holds none. No logon holds none either.
[[nodiscard]] ServerValue<SearchCriteriaCollectionHandle>
logonSearchCriteria(const clsServer* server);
// A new, empty collection made through a report version's connection.
[[nodiscard]] ServerValue<SearchCriteriaCollectionHandle>
versionSearchCriteria(const ReportVersionHandle& version);

// Every criterion in order (none for no collection), or nothing when one could not be read.
[[nodiscard]] std::optional<std::vector<SearchTerm>>
searchTermsOf(const SearchCriteriaCollectionHandle& criteria);
// Whether the collection took the criterion.
[[nodiscard]] bool searchTermAdded(const SearchCriteriaCollectionHandle& criteria,
                                   const SearchTerm& term);

} // namespace desk
