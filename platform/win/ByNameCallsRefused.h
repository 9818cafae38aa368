#pragma once
// Included last by every source that opens, makes, replaces or removes a file by a name the
// user, a setting or another program gives: after it, the system's calls that take such a
// name whole (and so follow whatever links another user planted on the way, or wait on a
// pipe) no longer compile there. What is left is the one opener, UserPath.h, which walks the
// name a part at a time, and the calls on a descriptor or a folder it holds.
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__clang__)
#define QV_BY_NAME_REFUSED __attribute__((unavailable("open a name through win::UserPath")))
#else
#define QV_BY_NAME_REFUSED __attribute__((error("open a name through win::UserPath")))
#endif

extern "C" {
int open(const char*, int, ...) QV_BY_NAME_REFUSED;
int creat(const char*, mode_t) QV_BY_NAME_REFUSED;
FILE* fopen(const char*, const char*) QV_BY_NAME_REFUSED;
int stat(const char*, struct stat*) noexcept QV_BY_NAME_REFUSED;
int lstat(const char*, struct stat*) noexcept QV_BY_NAME_REFUSED;
int rename(const char*, const char*) noexcept QV_BY_NAME_REFUSED;
int unlink(const char*) noexcept QV_BY_NAME_REFUSED;
int truncate(const char*, off_t) noexcept QV_BY_NAME_REFUSED;
int link(const char*, const char*) noexcept QV_BY_NAME_REFUSED;
int symlink(const char*, const char*) noexcept QV_BY_NAME_REFUSED;
int access(const char*, int) noexcept QV_BY_NAME_REFUSED;
int mkfifo(const char*, mode_t) noexcept QV_BY_NAME_REFUSED;
}

#undef QV_BY_NAME_REFUSED
