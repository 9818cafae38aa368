#pragma once
// Page level security: which pages of a report version a user is served. The security
// indexes that apply are those of the user itself, of the page access groups it belongs to
// and of the users and groups whose access it inherits, on the version's report profile.
// Without any, or for a user whose profile says "Ignore Page Level Security", every page
// is served. Otherwise a page is served when one of its index entries meets the criteria of
// one of those indexes: each criterion compares an index field with the values its owner
// holds of a security field (any of them will do), read left to right as index searches
// are, numbers as numbers.
#include "testserver/PageGenerator.h"
#include "testserver/ReportCatalogue.h"
#include "testserver/VersionIndex.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace testserver {

struct Catalogue;
struct User;

// The admitted pages, by page number (entry 0 unused); nothing when all are.
using AdmittedPages = std::optional<std::vector<bool>>;

[[nodiscard]] AdmittedPages admittedPages(const Catalogue& catalogue, const User& user,
                                          const Profile& profile, const PageGenerator& pages,
                                          std::uint32_t pageCount);

[[nodiscard]] inline bool admits(const AdmittedPages& admitted, std::uint32_t page)
{
    return !admitted || (page < admitted->size() && (*admitted)[page]);
}

// Compares an index field's text with a value: as numbers when both are whole numbers,
// else as texts, by the criterion operator (1 =, 2 !=, 3 >, 4 <, 5 >=, 6 <=, 7 begins with).
[[nodiscard]] bool compareIndexValue(std::string_view piece, std::string_view value, int op);

} // namespace testserver
