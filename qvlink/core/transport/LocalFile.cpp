#include "qvlink/core/transport/LocalFile.h"

#include <algorithm>
#include <limits>

namespace qvlink {

std::optional<LocalFile> LocalFile::open(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff end = file.tellg();
    if (end < 0 || static_cast<std::uint64_t>(end) > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return LocalFile(std::move(file), static_cast<std::uint32_t>(end));
}

bool LocalFile::read(std::uint32_t offset, std::uint32_t count, std::string& out)
{
    const std::uint32_t n = offset < size_ ? std::min(count, size_ - offset) : 0;
    out.resize(n);
    if (n == 0) return true;
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(file_.read(out.data(), n));
}

} // namespace qvlink
