#pragma once
// Another user's program puts a file under the name a run writes, after the run walked the
// name and before it opens it: in a folder open to all that is not sticky, anyone may. The
// swap runs through win::BeforeOpenForTests, so that no race has to be won. Each kind is a
// file the run must leave as it is, and refuse as it refuses a file another user owns.
#include "platform/win/UserPath.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qvtest {

enum class SwappedIn { AnotherUsersFile, AnotherUsersLinkedFile, FileNobodyMayWrite };

inline const SwappedIn kSwappedInKinds[] = {
    SwappedIn::AnotherUsersFile, SwappedIn::AnotherUsersLinkedFile, SwappedIn::FileNobodyMayWrite};

inline const char* describe(SwappedIn kind)
{
    switch (kind) {
    case SwappedIn::AnotherUsersFile: return "another user's file anyone may write";
    case SwappedIn::AnotherUsersLinkedFile: return "another user's file with a second name";
    case SwappedIn::FileNobodyMayWrite: return "a file nobody may write";
    }
    return "";
}

class SwappedInFile {
public:
    // Makes the file in `dir` and, at the first open after the walk, renames it over
    // `target`. Only the superuser makes another user's file, and only the superuser may
    // open a file nobody may write: the caller skips elsewhere.
    SwappedInFile(const TempDir& dir, SwappedIn kind, std::string target)
        : target_(std::move(target)), made_(dir.write("swapped.txt", kContents)),
          second_(dir.file("their-other-name.txt")), swap_([this] { swap(); })
    {
        const bool theirs = kind != SwappedIn::FileNobodyMayWrite;
        EXPECT_EQ(::chmod(dir.path().c_str(), 0777), 0);
        if (theirs) {
            EXPECT_EQ(::chown(made_.c_str(), kOwner, kOwner), 0);
        }
        EXPECT_EQ(::chmod(made_.c_str(), theirs ? 0666 : 0444), 0);
        if (kind == SwappedIn::AnotherUsersLinkedFile) {
            EXPECT_EQ(::link(made_.c_str(), second_.c_str()), 0);
        }
        EXPECT_EQ(::stat(made_.c_str(), &made_info_), 0);
    }

    // Whether the name still holds the file put there, as it was put there.
    void expectUnchanged() const
    {
        ASSERT_TRUE(swapped_) << "the run never opened the name";
        struct stat now {};
        ASSERT_EQ(::lstat(target_.c_str(), &now), 0) << "the file put there was taken away";
        EXPECT_TRUE(now.st_dev == made_info_.st_dev && now.st_ino == made_info_.st_ino)
            << "the file put there was replaced";
        EXPECT_EQ(now.st_uid, made_info_.st_uid);
        EXPECT_EQ(now.st_mode, made_info_.st_mode);
        EXPECT_EQ(now.st_size, static_cast<off_t>(sizeof kContents - 1)) << "written into";
        std::string bytes(sizeof kContents + 64, '\0');
        FILE* const file = std::fopen(target_.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
        EXPECT_EQ(bytes, kContents) << "written into";
    }

private:
    static constexpr char kContents[] = "THEIRS\n";
    static constexpr uid_t kOwner = 4242;

    void swap()
    {
        if (swapped_) return;
        swapped_ = true;
        EXPECT_EQ(std::rename(made_.c_str(), target_.c_str()), 0);
    }

    std::string target_;
    std::string made_;
    std::string second_;
    struct stat made_info_ {};
    bool swapped_ = false;
    win::BeforeOpenForTests swap_;
};

} // namespace qvtest
