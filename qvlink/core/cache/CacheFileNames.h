#pragma once
// Names of the files a report connection keeps in the cache directory. Every name that
// carries server data (form, profile) is reduced to a base name inside the directory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// How many names a file handed to one caller may take: the plain name, then _1 to _99.
inline constexpr int kNameAttempts = 100;

// The first of the 100 PDF names (plain, then _1 to _99) that no file takes yet;
// nothing when all are taken.
[[nodiscard]] std::optional<std::string> uniquePdfFilePath(std::string_view dir,
                                                           std::string_view profile,
                                                           std::uint32_t version, bool page,
                                                           std::uint32_t pageNumber);
// All 100 of them in order, for a download that takes the first one still free when it
// is complete (another program may take a name meanwhile).
[[nodiscard]] std::vector<std::string> pdfFilePaths(std::string_view dir, std::string_view profile,
                                                    std::uint32_t version, bool page,
                                                    std::uint32_t pageNumber);

// The e-mail attachment built from a page range: "<dir>/<profile>-<version>-<first page>"
// with ".pdf" or ".txt"; attempt n > 0 puts "_<n>" before the extension, as PDF names do.
[[nodiscard]] std::optional<std::string>
emailFilePath(std::string_view dir, std::string_view profile, std::uint32_t version,
              std::int32_t firstPage, bool pdf, int attempt);

// True when anything (a file, a directory, a dangling link) stands at the path.
bool pathTaken(const std::string& path);

} // namespace qvlink
