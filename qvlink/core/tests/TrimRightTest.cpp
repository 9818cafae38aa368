#include "qvlink/core/wire/TrimRight.h"

#include <gtest/gtest.h>

using qvlink::trimRight;

TEST(TrimRight, RemovesTrailingWhiteSpaceOnly)
{
    EXPECT_EQ(trimRight("ABC  \t\r\n\v\f"), "ABC");
    EXPECT_EQ(trimRight("  A B  "), "  A B");
    EXPECT_EQ(trimRight("   "), "");
    EXPECT_EQ(trimRight(""), "");
    // Code page characters such as NBSP (0xA0) are kept.
    EXPECT_EQ(trimRight("A\xA0"), "A\xA0");
}
