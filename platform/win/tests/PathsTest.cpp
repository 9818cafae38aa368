/*
 * Checks the path helpers on literal strings: how parts are joined and split, and which names may
 * become a child of a directory. One table drives both isSafeName and childPath, and isInside then
 * confirms each path childPath returns. A last test gives isInside dotted, absolute and empty
 * paths of its own.
 */
#include "platform/win/Paths.h"

#include <gtest/gtest.h>

using namespace win;

TEST(Paths, JoinAndSplit)
{
    EXPECT_EQ(joinPath("a", "b"), "a/b");
    EXPECT_EQ(joinPath("a/", "b"), "a/b");
    EXPECT_EQ(joinPath("a/", "/b"), "a/b");
    EXPECT_EQ(joinPath("", "b"), "b");
    EXPECT_EQ(joinPath("a", ""), "a");
    EXPECT_EQ(baseName("C:\\cache\\form.bmp"), "form.bmp");
    EXPECT_EQ(baseName("/tmp/x/y.pdf"), "y.pdf");
    EXPECT_EQ(baseName("mixed/dir\\name"), "name");
    EXPECT_EQ(baseName("plain"), "plain");
    EXPECT_EQ(baseName("ends/"), "");
    EXPECT_EQ(dirName("/tmp/x/y.pdf"), "/tmp/x");
    EXPECT_EQ(dirName("plain"), "");
}

// An unsafe name can still give a child: "../x" fails isSafeName, yet childPath answers
// "/cache/x", from the last part alone.
struct SafeCase {
    const char* name;
    bool safe;         // isSafeName(name)
    const char* child; // childPath("/cache", name), "" when refused
};

TEST(Paths, SafeNamesAndChildPaths)
{
    const SafeCase cases[] = {
        {"form.bmp", true, "/cache/form.bmp"},
        {"", false, ""},
        {".", false, ""},
        {"..", false, ""},
        {"../x", false, "/cache/x"},
        {"a/../../b", false, "/cache/b"},
        {"x\\..\\y", false, "/cache/y"},
        {"x\\..", false, ""},
        {"/etc/passwd", false, "/cache/passwd"},
        {"C:\\Windows\\win.ini", false, "/cache/win.ini"},
        {"..hidden", true, "/cache/..hidden"},
        {"dir/", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSafeName(c.name), c.safe) << c.name;
        const auto child = childPath("/cache", c.name);
        // A refusal compares as "". A returned but empty path would match too, and then fail the
        // isInside check below.
        EXPECT_EQ(child.value_or(""), c.child) << c.name;
        if (child) {
            EXPECT_TRUE(isInside("/cache", *child)) << c.name;
        }
    }
    // The length is explicit because a plain C string would end at the NUL and test only "a".
    EXPECT_FALSE(isSafeName(std::string_view("a\0b", 3)));
}

TEST(Paths, InsideIsDecidedAfterResolvingDots)
{
    EXPECT_TRUE(isInside("/cache", "/cache/a"));
    EXPECT_TRUE(isInside("/cache", "a/b"));
    EXPECT_TRUE(isInside("/cache/", "./a"));
    EXPECT_FALSE(isInside("/cache", "/cache"));
    EXPECT_FALSE(isInside("/cache", "../x"));
    EXPECT_FALSE(isInside("/cache", "a/../../b"));
    // Shares the leading text "/cache" but is a sibling folder, so a bare prefix comparison would
    // wrongly accept it.
    EXPECT_FALSE(isInside("/cache", "/cachex/a"));
    EXPECT_FALSE(isInside("/cache", "/etc/passwd"));
    EXPECT_FALSE(isInside("/cache", ""));
    EXPECT_TRUE(isInside("/cache", "a/../b"));
}
