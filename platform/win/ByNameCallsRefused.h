#pragma once
// Given first to every source of the program's own targets (cmake/ByNameCalls.cmake): the
// system's calls that open, make, replace or remove a file by its whole name (and so follow
// whatever links another user planted on the way, or wait on a pipe) do not compile there,
// nor do the standard file streams, which open only by name. What is left is the one
// opener, UserPath.h, which walks a name a part at a time, and the calls on a descriptor or
// a folder it holds. The few files that may still call by name are named in that CMake file,
// each with why, and are compiled with QV_BY_NAME_CALLS_ALLOWED.
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#if !defined(QV_BY_NAME_CALLS_ALLOWED)

#if defined(__clang__)
#define QV_BY_NAME_REFUSED __attribute__((unavailable("open a name through win::UserPath")))
#else
#define QV_BY_NAME_REFUSED __attribute__((error("open a name through win::UserPath")))
#endif

extern "C" {
int open(const char*, int, ...) QV_BY_NAME_REFUSED;
int creat(const char*, mode_t) QV_BY_NAME_REFUSED;
FILE* fopen(const char*, const char*) QV_BY_NAME_REFUSED;
FILE* freopen(const char*, const char*, FILE*) QV_BY_NAME_REFUSED;
int stat(const char*, struct stat*) noexcept QV_BY_NAME_REFUSED;
int lstat(const char*, struct stat*) noexcept QV_BY_NAME_REFUSED;
int rename(const char*, const char*) noexcept QV_BY_NAME_REFUSED;
int remove(const char*) noexcept QV_BY_NAME_REFUSED;
int unlink(const char*) noexcept QV_BY_NAME_REFUSED;
int truncate(const char*, off_t) noexcept QV_BY_NAME_REFUSED;
int link(const char*, const char*) noexcept QV_BY_NAME_REFUSED;
int symlink(const char*, const char*) noexcept QV_BY_NAME_REFUSED;
int access(const char*, int) noexcept QV_BY_NAME_REFUSED;
int mkfifo(const char*, mode_t) noexcept QV_BY_NAME_REFUSED;
int chmod(const char*, mode_t) noexcept QV_BY_NAME_REFUSED;
int chown(const char*, uid_t, gid_t) noexcept QV_BY_NAME_REFUSED;
}

#undef QV_BY_NAME_REFUSED

// The file streams open only by a whole name.
#pragma GCC poison ifstream ofstream fstream basic_ifstream basic_ofstream basic_fstream

#endif
