#pragma once
// Names that reach a file of the user's own folder through a link at each part: the first
// part, a folder in the middle, the file itself (and a link to a name not there yet). Tests
// make the links another user's with win::LinksTakenAsAnotherUsers, and the names are
// relative, to be used inside the folder (ScopedCurrentDirectory), so that the first part is
// the test's own.
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qvtest {

struct LinkPlace {
    const char* where;
    const char* name;
};

// The file behind every name, and what it holds.
inline constexpr const char* kOwnFile = "own/a/b/notes.txt";
inline constexpr const char* kOwnContents = "MINE";
// Where the link to a name not there yet leads.
inline constexpr const char* kOwnFileNotThere = "own/a/b/made.txt";

inline constexpr LinkPlace kLinkPlaces[] = {
    {"first part", "shared/a/b/notes.txt"},
    {"a folder in the middle", "public/reports/b/notes.txt"},
    {"last part", "drop/a/b/notes.txt"},
};
inline constexpr LinkPlace kLinkToANameNotThere = {"last part, to a name not there",
                                                   "drop/a/b/made-there.txt"};

// Makes the user's own folder (0700) with its file, and the links of kLinkPlaces and
// kLinkToANameNotThere beside it.
inline void plantLinks(const TempDir& dir)
{
    dir.write(kOwnFile, kOwnContents);
    ASSERT_EQ(::chmod(dir.file("own").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(dir.file("own").c_str(), dir.file("shared").c_str()), 0);
    dir.write("public/keep", "");
    ASSERT_EQ(::symlink(dir.file("own/a").c_str(), dir.file("public/reports").c_str()), 0);
    dir.write("drop/a/b/keep", "");
    ASSERT_EQ(::symlink(dir.file(kOwnFile).c_str(), dir.file("drop/a/b/notes.txt").c_str()), 0);
    ASSERT_EQ(
        ::symlink(dir.file(kOwnFileNotThere).c_str(), dir.file(kLinkToANameNotThere.name).c_str()),
        0);
}

} // namespace qvtest
