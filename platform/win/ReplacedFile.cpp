#include "platform/win/ReplacedFile.h"

#include "platform/win/AtomicFile.h"
#include "platform/win/Errors.h"
#include "platform/win/FileErrorText.h"
#include "platform/win/FileMode.h"
#include "platform/win/LastError.h"
#include "platform/win/Paths.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace win {

namespace {

constexpr std::int64_t kNoLimit = -1;
// What DiskRoomForTests leaves the disk; kNoLimit when none lives.
std::atomic<std::int64_t> gRoom{kNoLimit};

// Takes `bytes` of the room a test left; false (ENOSPC) when they do not fit.
bool takeRoom(std::int64_t bytes)
{
    std::int64_t room = gRoom.load();
    for (;;) {
        if (room == kNoLimit) return true;
        if (bytes > room) {
            gRoom.store(0);
            errno = ENOSPC;
            return false;
        }
        if (gRoom.compare_exchange_weak(room, room - bytes)) return true;
    }
}

DWORD failed(DWORD error)
{
    SetLastError(error);
    return error;
}

DWORD failedWithErrno()
{
    return failed(win32ErrorFromErrno(errno));
}

// How many names beside the file a kept copy may try before it stays under its temporary's.
constexpr int kKeptNames = 100;

} // namespace

int writeWhole(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        std::size_t part = bytes.size();
        if (gRoom.load() != kNoLimit) {
            // A test's disk takes what room it has left, and then no more.
            part = std::min<std::size_t>(
                part, static_cast<std::size_t>(std::max<std::int64_t>(gRoom.load(), 1)));
            if (!takeRoom(static_cast<std::int64_t>(part))) return ENOSPC;
        }
        const ssize_t written =
            offset < 0 ? ::write(fd, bytes.data(), part) : ::pwrite(fd, bytes.data(), part, offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        if (offset >= 0) offset += written;
    }
    return 0;
}

int reserveLength(int fd, off_t length)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    // Room is taken for the whole length, also within the file's present length: the holes of
    // a file with holes take room only as the copy fills them, and must not run out part way.
    const off_t held = std::min<off_t>(static_cast<off_t>(info.st_blocks) * 512, info.st_size);
    if (length > held && !takeRoom(length - held)) return ENOSPC;
    if (length == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0) return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    // A file system that reserves nothing: the room past the end is written with zeros, which
    // the copy writes over; what the file held stays untouched.
    static constexpr std::array<char, 65536> kZeros{};
    for (off_t at = info.st_size; at < length;) {
        const auto part = static_cast<std::size_t>(
            std::min<off_t>(length - at, static_cast<off_t>(kZeros.size())));
        const ssize_t written = ::pwrite(fd, kZeros.data(), part, at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            if (::ftruncate(fd, info.st_size) != 0) errno = 0;
            return error;
        }
        at += written;
    }
    return 0;
}

DiskRoomForTests::DiskRoomForTests(std::int64_t bytes)
{
    gRoom.store(bytes);
}

DiskRoomForTests::~DiskRoomForTests()
{
    gRoom.store(kNoLimit);
}

DWORD openOwnWritableFile(const UserPath& target, int flags, UniqueFd& fd, struct stat& info)
{
    fd = target.open(flags, &info);
    if (!fd) {
        if (errno == ENOENT) return ERROR_FILE_NOT_FOUND;
        // A link under the name now is one put there since the walk, which followed the name's
        // own.
        return errno == EINVAL || errno == ELOOP ? ERROR_BAD_FILE_TYPE : win32ErrorFromErrno(errno);
    }
    // Even the superuser, who may open any file, leaves one nobody may write as it is, and one
    // of another user's stays that user's whole.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || info.st_uid != ::geteuid()) {
        fd.reset();
        return ERROR_ACCESS_DENIED;
    }
    return 0;
}

DWORD holdForOneWriter(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return failed(ERROR_SHARING_VIOLATION);
        errno = 0;
        break;
    }
    return 0;
}

DWORD replaceFileWith(const std::string& path, std::string_view bytes)
{
    ReplacedFile file;
    if (const DWORD error = file.open(path)) return error;
    if (const int error = writeWhole(file.fd(), bytes)) {
        errno = error;
        return failedWithErrno();
    }
    return file.commit();
}

ReplacedFile::~ReplacedFile()
{
    abandon();
}

DWORD ReplacedFile::open(const std::string& path)
{
    abandon();
    keptAt_.clear();
    if (path.empty()) return failed(ERROR_PATH_NOT_FOUND);
    if (const DWORD error = target_.resolve(path)) return failed(error);
    // Held open for writing from the start, and judged as opened: it is what the commit
    // writes or replaces, whatever the name holds by then.
    const DWORD opened = openOwnWritableFile(target_, O_RDWR, held_, heldInfo_);
    existed_ = opened == 0;
    if (existed_) {
        if (const DWORD error = holdForOneWriter(held_.get())) {
            held_.reset();
            return error;
        }
    } else if (opened != ERROR_FILE_NOT_FOUND) {
        return failed(opened);
    } else if (isBeingWrittenIn(target_.folder(), target_.name())) {
        // A file not there yet cannot be held: the run that writes it holds its temporary,
        // and a second run would drop what that one puts in place.
        return failed(ERROR_SHARING_VIOLATION);
    }
    // Named as every writer's temporary, with the writer's process id, so that what a run in
    // a program since killed left is known and taken away now (a running program's stays).
    removeEndedWritersTemporariesIn(target_.folder(), target_.name());
    out_ = makeWriterTemporaryIn(target_.folder(), target_.name(), temporary_);
    if (!out_) {
        held_.reset();
        return failedWithErrno();
    }
    giveModeOf(existed_ ? &heldInfo_ : nullptr, out_.get());
    open_ = true;
    return 0;
}

DWORD ReplacedFile::commit()
{
    if (!open_) return failed(ERROR_INVALID_HANDLE);
    struct stat written {};
    DWORD error = ::fstat(out_.get(), &written) == 0 ? 0 : win32ErrorFromErrno(errno);
    if (error == 0) {
        // The file committed is the one held since the start, not whatever the name was made
        // to hold meanwhile (a link another user swapped in, a file renamed over it).
        struct stat now {};
        const bool there = target_.look(now);
        if (existed_ ? !there || !sameFile(now, heldInfo_) : there) {
            keepNewContents();
            error = ERROR_FILE_INVALID;
        } else if (existed_ && ::fstat(held_.get(), &now) == 0 && now.st_nlink > 1) {
            // The other names of a file with hard links would stay on the old contents after a
            // rename: the new contents are copied into it.
            error = writeInPlace(written.st_size);
        } else {
            // The replacement is not flushed to disk before the rename: the file is the user's
            // to write again, and waiting for the disk would cost more than the run.
            error = putInPlace();
        }
    }
    abandon();
    return error == 0 ? 0 : failed(error);
}

DWORD ReplacedFile::writeInPlace(off_t length)
{
    // The room comes first: a disk too full for the new contents fails here, with the old
    // ones untouched.
    if (const int error = reserveLength(held_.get(), length)) {
        keepNewContents();
        return win32ErrorFromErrno(error);
    }
    std::array<char, 65536> buffer{};
    for (off_t at = 0; at < length;) {
        const ssize_t got = ::pread(out_.get(), buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) continue;
        int error = got < 0 ? errno : got == 0 ? EIO : 0;
        if (error == 0)
            error = writeWhole(held_.get(),
                               std::string_view(buffer.data(), static_cast<std::size_t>(got)), at);
        if (error != 0) {
            keepNewContents();
            return win32ErrorFromErrno(error);
        }
        at += got;
    }
    if (::ftruncate(held_.get(), length) != 0) {
        const int error = errno;
        keepNewContents();
        return win32ErrorFromErrno(error);
    }
    return 0;
}

DWORD ReplacedFile::putInPlace()
{
    const int folder = target_.folder();
    // A name that was free is taken only while it still is: what another put there meanwhile
    // stays.
    const unsigned int flags = existed_ ? 0 : RENAME_NOREPLACE;
    int result = ::renameat2(folder, temporary_.c_str(), folder, target_.name().c_str(), flags);
    if (result != 0 && flags != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot rename without replacing: a second link is made only
        // where no file stands.
        result = ::linkat(folder, temporary_.c_str(), folder, target_.name().c_str(), 0);
        if (result == 0) ::unlinkat(folder, temporary_.c_str(), 0);
    }
    if (result != 0) {
        if (errno == EEXIST) {
            keepNewContents();
            return ERROR_FILE_INVALID;
        }
        return win32ErrorFromErrno(errno);
    }
    temporary_.clear();
    return 0;
}

void ReplacedFile::keepNewContents()
{
    // Beside the file under a name a sweep of temporaries leaves, so that the run's work is
    // not lost with the file that could not take it.
    const int folder = target_.folder();
    for (int n = 0; n < kKeptNames; ++n) {
        const std::string name =
            target_.name() + ".new" + (n == 0 ? std::string() : "-" + std::to_string(n));
        if (::renameat2(folder, temporary_.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0 ||
            (errno != EEXIST &&
             ::linkat(folder, temporary_.c_str(), folder, name.c_str(), 0) == 0 &&
             ::unlinkat(folder, temporary_.c_str(), 0) == 0)) {
            keptAt_ = joinPath(dirName(target_.shown()), name);
            temporary_.clear();
            noteKeptCopy(keptAt_);
            return;
        }
        if (errno != EEXIST) break;
    }
    // No other name: the temporary itself stays, for as long as nothing sweeps it.
    keptAt_ = joinPath(dirName(target_.shown()), temporary_);
    temporary_.clear();
    noteKeptCopy(keptAt_);
}

void ReplacedFile::abandon()
{
    // The locks are let go by hand, not by the close: a program started meanwhile keeps a
    // copy of each descriptor until its start closes them, a moment after the start returned
    // here, and the next run would meet the lock held by that copy.
    if (out_) ::flock(out_.get(), LOCK_UN);
    if (held_) ::flock(held_.get(), LOCK_UN);
    out_.reset();
    if (!temporary_.empty()) ::unlinkat(target_.folder(), temporary_.c_str(), 0);
    temporary_.clear();
    held_.reset();
    open_ = false;
    existed_ = false;
}

} // namespace win
