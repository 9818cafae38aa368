#include "qvlink/core/transport/LocalFile.h"

#include <algorithm>
#include <limits>

namespace qvlink {

std::optional<LocalFile> LocalFile::open(const std::string& path)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff end = file.tellg();
    if (end < 0 || static_cast<std::uint64_t>(end) > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return LocalFile(std::move(file), path, static_cast<std::uint32_t>(end), written);
}

bool LocalFile::unchanged() const
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path_, error);
    if (error || size != size_) return false;
    const auto written = std::filesystem::last_write_time(path_, error);
    return !error && written == written_;
}

bool LocalFile::read(std::uint32_t offset, std::uint32_t count, std::string& out)
{
    const std::uint32_t n = offset < size_ ? std::min(count, size_ - offset) : 0;
    out.resize(n);
    if (n != 0) {
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        if (!file_.read(out.data(), n)) {
            changed_ = !unchanged();
            return false;
        }
    }
    // The last chunk completes the transfer: read after every other, it is where a file
    // still being written shows that it has changed.
    if (offset + n >= size_ && !unchanged()) {
        changed_ = true;
        return false;
    }
    return true;
}

} // namespace qvlink
