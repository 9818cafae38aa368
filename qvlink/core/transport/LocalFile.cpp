#include "qvlink/core/transport/LocalFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace qvlink {

std::optional<LocalFile::Identity> LocalFile::identityOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return Identity{st.st_dev,          st.st_ino,         st.st_size,        st.st_mtim.tv_sec,
                    st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

std::optional<LocalFile> LocalFile::open(const std::string& path)
{
    const auto identity = identityOf(path);
    if (!identity) return std::nullopt;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff end = file.tellg();
    if (end < 0 || static_cast<std::uint64_t>(end) > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return LocalFile(std::move(file), path, static_cast<std::uint32_t>(end), *identity);
}

bool LocalFile::unchanged() const
{
    const auto now = identityOf(path_);
    return now && *now == identity_ && now->size == static_cast<off_t>(size_);
}

bool LocalFile::sentAsItIs()
{
    if (!unchanged()) changed_ = true;
    return !changed_;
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
