/*
 * Picks a free local name for one attachment request and keeps it for the life of the object.
 * Every getter goes through build(), which probes the disk until it first succeeds; a failed build
 * is tried again on the next call.
 */
#include "qvlink/core/cache/EmailFileName.h"

#include "platform/win/Paths.h"
#include "qvlink/core/cache/CacheFileNames.h"

#include <climits>
#include <filesystem>
#include <system_error>

namespace qvlink {

CEmailFileName::CEmailFileName(std::string directory, std::string profile, std::uint32_t version,
                               bool pdf, std::string_view serverFileName,
                               std::string_view pageRange)
    : directory_(std::move(directory)), profile_(std::move(profile)), version_(version), pdf_(pdf),
      firstPage_(LeadingPage(pageRange)), serverFile_(win::baseName(serverFileName))
{
}

std::int32_t CEmailFileName::LeadingPage(std::string_view range)
{
    // As the C library reads a leading number: white space, a sign, digits.
    std::size_t i = 0;
    while (i < range.size() && (range[i] == ' ' || (range[i] >= '\t' && range[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < range.size() && (range[i] == '+' || range[i] == '-')) negative = range[i++] == '-';
    long long value = 0;
    // Digits stop being added once the value passes INT_MAX, so long input cannot overflow the
    // long long, and the clamps below settle the result. "99999999999" gives INT_MAX, while
    // "12-15" stops at the dash with 12.
    for (; i < range.size() && range[i] >= '0' && range[i] <= '9'; ++i)
        if (value <= INT_MAX) value = value * 10 + (range[i] - '0');
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<std::int32_t>(value);
}

bool CEmailFileName::build()
{
    // A name once chosen is not probed again, so GetPath, GetName and Paths agree even after the
    // file exists.
    if (!name_.empty()) return true;
    std::error_code ec;
    // status follows links, so a link to a directory passes. An unreadable status matches neither
    // type and fails the build.
    const auto directory = std::filesystem::status(directory_, ec).type();
    if (directory != std::filesystem::file_type::directory &&
        directory != std::filesystem::file_type::not_found)
        return false;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const auto path = emailFilePath(directory_, profile_, version_, firstPage_, pdf_, attempt);
        if (!path) return false;
        if (pathTaken(*path)) continue;
        // Paths() starts from this attempt: with 2 stored it offers _2 to _99 and skips the names
        // already seen taken.
        attempt_ = attempt;
        name_ = win::baseName(*path);
        return true;
    }
    return false;
}

std::optional<std::string> CEmailFileName::GetPath()
{
    if (!build()) return std::nullopt;
    return win::joinPath(directory_, name_);
}

std::optional<std::string> CEmailFileName::GetName()
{
    if (!build()) return std::nullopt;
    return name_;
}

std::vector<std::string> CEmailFileName::Paths()
{
    std::vector<std::string> paths;
    if (!build()) return paths;
    for (int attempt = attempt_; attempt < kNameAttempts; ++attempt)
        if (auto path = emailFilePath(directory_, profile_, version_, firstPage_, pdf_, attempt))
            paths.push_back(std::move(*path));
    return paths;
}

} // namespace qvlink
