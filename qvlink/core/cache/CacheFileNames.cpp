#include "qvlink/core/cache/CacheFileNames.h"

#include "platform/win/Paths.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qvlink {

std::optional<std::string> overlayFilePath(std::string_view dir, std::string_view formName)
{
    return win::childPath(dir, std::string(formName) + ".bmp");
}

std::optional<std::string> pdfFilePath(std::string_view dir, std::string_view profile,
                                       std::uint32_t version, bool page, std::uint32_t pageNumber,
                                       int attempt)
{
    char tail[48];
    if (page)
        std::snprintf(tail, sizeof tail, ".%010u.%07u", version, pageNumber);
    else
        std::snprintf(tail, sizeof tail, ".%010u", version);
    std::string name = std::string(profile) + tail;
    if (attempt == 0)
        name += ".pdf";
    else
        name += "_" + std::to_string(attempt) + ".pdf";
    return win::childPath(dir, name);
}

std::optional<std::string> uniquePdfFilePath(std::string_view dir, std::string_view profile,
                                             std::uint32_t version, bool page,
                                             std::uint32_t pageNumber)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto path = pdfFilePath(dir, profile, version, page, pageNumber, attempt);
        if (!path) return std::nullopt;
        if (!pathTaken(*path)) return path;
    }
    return std::nullopt;
}

bool pathTaken(const std::string& path)
{
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    return status.type() != std::filesystem::file_type::not_found;
}

} // namespace qvlink
