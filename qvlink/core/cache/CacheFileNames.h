#pragma once
// Names of the files a report connection keeps in the cache directory. Every name that
// carries server data (form, profile) is reduced to a base name inside the directory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

// What a caller's buffer of 261 bytes holds. A longer path would have to be cut and would
// then name another file: callers are given no path instead.
inline constexpr std::size_t kReturnedPathLimit = 260;

// "<dir>/<form>.bmp".
[[nodiscard]] std::optional<std::string> overlayFilePath(std::string_view dir,
                                                         std::string_view formName);

// The PDF file of a whole version, "<dir>/<profile>.<version:10>.pdf", or of one page,
// "<dir>/<profile>.<version:10>.<page:7>.pdf"; attempt n > 0 ends in "_<n>.pdf" instead.
[[nodiscard]] std::optional<std::string> pdfFilePath(std::string_view dir, std::string_view profile,
                                                     std::uint32_t version, bool page,
                                                     std::uint32_t pageNumber, int attempt);

// The first of the 100 PDF names (plain, then _1 to _99) that no file takes yet;
// nothing when all are taken.
[[nodiscard]] std::optional<std::string> uniquePdfFilePath(std::string_view dir,
                                                           std::string_view profile,
                                                           std::uint32_t version, bool page,
                                                           std::uint32_t pageNumber);

// True when anything (a file, a directory, a dangling link) stands at the path.
bool pathTaken(const std::string& path);

} // namespace qvlink
