/*
 * Builds the cache file names by joining their text parts and handing the result to
 * win::childPath, whose refusal goes back to the caller as no path. The PDF candidates come from
 * one list in attempt order, and the search for a free name probes that list. Nothing is created
 * or reserved here, so a name found free can be taken before the file is written.
 */
#include "qvlink/core/cache/CacheFileNames.h"

#include "platform/win/Paths.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qvlink {

namespace {

std::string attemptSuffix(int attempt, std::string_view extension)
{
    return (attempt == 0 ? std::string() : "_" + std::to_string(attempt)) + std::string(extension);
}

} // namespace

std::optional<std::string> overlayFilePath(std::string_view dir, std::string_view formName)
{
    return win::childPath(dir, std::string(formName) + ".bmp");
}

std::optional<std::string> pdfFilePath(std::string_view dir, std::string_view profile,
                                       std::uint32_t version, bool page, std::uint32_t pageNumber,
                                       int attempt)
{
    // The longest tail is two dots, two ten-digit numbers and the terminator, 23 bytes. Version
    // 42, page 7 gives ".0000000042.0000007".
    char tail[48];
    if (page)
        std::snprintf(tail, sizeof tail, ".%010u.%07u", version, pageNumber);
    else
        std::snprintf(tail, sizeof tail, ".%010u", version);
    return win::childPath(dir, std::string(profile) + tail + attemptSuffix(attempt, ".pdf"));
}

std::optional<std::string> uniquePdfFilePath(std::string_view dir, std::string_view profile,
                                             std::uint32_t version, bool page,
                                             std::uint32_t pageNumber)
{
    for (std::string& path : pdfFilePaths(dir, profile, version, page, pageNumber))
        if (!pathTaken(path)) return std::move(path);
    return std::nullopt;
}

std::vector<std::string> pdfFilePaths(std::string_view dir, std::string_view profile,
                                      std::uint32_t version, bool page, std::uint32_t pageNumber)
{
    std::vector<std::string> paths;
    // A name that childPath refuses is left out, so the list can be shorter than kNameAttempts, or
    // empty.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
        if (auto path = pdfFilePath(dir, profile, version, page, pageNumber, attempt))
            paths.push_back(std::move(*path));
    return paths;
}

std::optional<std::string> emailFilePath(std::string_view dir, std::string_view profile,
                                         std::uint32_t version, std::int32_t firstPage, bool pdf,
                                         int attempt)
{
    return win::childPath(dir, std::string(profile) + "-" + std::to_string(version) + "-" +
                                   std::to_string(firstPage) +
                                   attemptSuffix(attempt, pdf ? ".pdf" : ".txt"));
}

bool pathTaken(const std::string& path)
{
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling one counts as taken. So does a path
    // whose status cannot be read, as its type is not not_found.
    const auto status = std::filesystem::symlink_status(path, ec);
    return status.type() != std::filesystem::file_type::not_found;
}

} // namespace qvlink
