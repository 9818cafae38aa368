/*
 * Pins how CheckBufSize enlarges a byte buffer: in whole thousands, only when needed, and without
 * losing its contents.
 */
#include "qvlink/core/wire/CheckBufSize.h"

#include <gtest/gtest.h>

TEST(CheckBufSize, GrowsByTheMissingBytesInStepsOfAThousand)
{
    struct Step {
        std::size_t needed;
        std::size_t capacity;
    };
    // From an empty buffer: 1 -> 1000; 1000 fits; 1001 -> 2000; 4500 -> 5000 (2000 +
    // 2500 missing rounded to 3000); 5000 fits.
    const Step steps[] = {{0, 0},       {1, 1000},    {1000, 1000},
                          {1001, 2000}, {4500, 5000}, {5000, 5000}};
    // One buffer runs through all the steps, so each expected size builds on the one before.
    std::vector<char> buffer;
    for (const Step& s : steps) {
        qvlink::CheckBufSize(buffer, s.needed);
        EXPECT_EQ(buffer.size(), s.capacity) << "needed " << s.needed;
    }
}

TEST(CheckBufSize, KeepsWhatTheBufferHeld)
{
    std::vector<char> buffer;
    qvlink::CheckBufSize(buffer, 3);
    buffer[0] = 'a';
    // Valid although only 3 bytes were asked for, since the buffer grew to 1000.
    buffer[999] = 'z';
    qvlink::CheckBufSize(buffer, 1500);
    ASSERT_EQ(buffer.size(), 2000u);
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_EQ(buffer[999], 'z');
    EXPECT_EQ(buffer[1999], '\0');
}
