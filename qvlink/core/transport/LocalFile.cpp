#include "qvlink/core/transport/LocalFile.h"

#include "platform/win/Errors.h"
#include "platform/win/UserPath.h"

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace qvlink {

LocalFile::Identity LocalFile::identityOf(const struct stat& st)
{
    return Identity{st.st_dev,          st.st_ino,         st.st_size,        st.st_mtim.tv_sec,
                    st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

std::optional<LocalFile> LocalFile::open(const std::string& path, LocalFileRefusal* why)
{
    const auto refused = [why](LocalFileRefusal refusal) -> std::optional<LocalFile> {
        if (why) *why = refusal;
        return std::nullopt;
    };
    // The name is walked as a file the user writes is: a link another user planted at any
    // part of it is not followed, or the server would receive a file only the user may read.
    win::UserPath name;
    if (const win::DWORD error = name.resolve(path))
        return refused(error == win::ERROR_STOPPED_ON_SYMLINK ? LocalFileRefusal::OthersLink
                       : errno == ENOENT                      ? LocalFileRefusal::NotThere
                                                              : LocalFileRefusal::Unreadable);
    // What is sent is what was opened: its identity is the open file's, not the name's,
    // which another program may have renamed something else over meanwhile.
    struct stat st {};
    win::UniqueFd opened = name.open(O_RDONLY, &st);
    if (!opened)
        return refused(errno == ENOENT ? LocalFileRefusal::NotThere
                       : errno == EISDIR || errno == EINVAL || errno == ELOOP
                           ? LocalFileRefusal::NotOrdinary
                           : LocalFileRefusal::Unreadable);
    if (st.st_size < 0 ||
        static_cast<std::uint64_t>(st.st_size) > std::numeric_limits<std::uint32_t>::max())
        return refused(LocalFileRefusal::TooLarge);
    if (why) *why = LocalFileRefusal::None;
    return LocalFile(std::move(opened), std::move(name), static_cast<std::uint32_t>(st.st_size),
                     identityOf(st));
}

bool LocalFile::unchanged() const
{
    // The open file itself, and the name in the folder walked at the start still holding it.
    struct stat st {};
    struct stat named {};
    return ::fstat(file_.get(), &st) == 0 && identityOf(st) == identity_ && path_.look(named) &&
           win::sameFile(named, st) && st.st_size == static_cast<off_t>(size_);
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
    for (std::uint32_t got = 0; got < n;) {
        const ssize_t part = ::pread(file_.get(), out.data() + got, n - got,
                                     static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (part < 0 && errno == EINTR) continue;
        // Cut short: the file shrank under the read, or could not be read there.
        if (part <= 0) {
            changed_ = !unchanged();
            return false;
        }
        got += static_cast<std::uint32_t>(part);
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
