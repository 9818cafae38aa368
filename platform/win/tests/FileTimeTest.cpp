/*
 * Checks that Unix time and FILETIME, which counts 100-nanosecond ticks from 1601, convert into
 * each other, and that a file's write time can be set and read back.
 */
#include "platform/win/FileTime.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

using namespace win;

TEST(FileTime, UnixEpochIsTheKnownTickCount)
{
    const FILETIME ft = toFileTime(SystemTime{});
    // 11,644,473,600 seconds lie between 1601 and 1970, at ten million ticks each.
    EXPECT_EQ(fileTimeTicks(ft), 116444736000000000ULL);
    EXPECT_EQ(ft.dwHighDateTime, 0x019DB1DEu);
    EXPECT_EQ(ft.dwLowDateTime, 0xD53E8000u);
    EXPECT_EQ(fromFileTime(ft), SystemTime{});
}

TEST(FileTime, ConversionsKeepHundredNanosecondPrecision)
{
    const SystemTime t{std::chrono::nanoseconds(1700000000123456700LL)};
    EXPECT_EQ(fromFileTime(toFileTime(t)), t);
    const SystemTime before{std::chrono::nanoseconds(-150)}; // before 1970 rounds down
    // -150 ns is -1.5 ticks: flooring gives -2 ticks, where truncation would give -100 ns.
    EXPECT_EQ(fromFileTime(toFileTime(before)).time_since_epoch().count(), -200);
    struct timespec ts {
        1234567890, 500
    };
    const struct timespec back = toTimespec(toFileTime(ts));
    EXPECT_EQ(back.tv_sec, 1234567890);
    EXPECT_EQ(back.tv_nsec, 500);
}

TEST(FileTime, WriteTimeIsSetAndReadBack)
{
    qvtest::TempDir dir;
    const std::string p = dir.write("f.bin", "x");
    const FILETIME want = fileTimeFromTicks(132000000000000000ULL);
    ASSERT_TRUE(setFileWriteTime(p, want));
    EXPECT_EQ(fileWriteTime(p), want);
    EXPECT_FALSE(fileWriteTime(dir.file("missing")).has_value());
}
