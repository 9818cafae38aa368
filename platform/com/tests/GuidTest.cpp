/*
 * Checks that GUIDs survive the way between text and value, both at compile time and at run time.
 * Formatting writes capitals, while parsing accepts either case but insists on the exact braced
 * form. Comparison and hashing must tell apart values that differ in one digit.
 */
#include "platform/com/Guid.h"

#include <gtest/gtest.h>

namespace {

using namespace com;

constexpr GUID kSample = makeGuid("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
static_assert(kSample.Data1 == 0x6B29FC40 && kSample.Data2 == 0xCA47 && kSample.Data3 == 0x1067);
static_assert(kSample.Data4[0] == 0xB3 && kSample.Data4[7] == 0xDA);

TEST(GuidTest, FormatAndParse)
{
    EXPECT_EQ(guidToString(kSample), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    GUID parsed;
    ASSERT_TRUE(guidFromString(std::string_view("{6b29fc40-ca47-1067-b31d-00dd010662da}"), parsed));
    EXPECT_EQ(parsed, kSample);
    EXPECT_EQ(guidToOleString(GUID_NULL), u"{00000000-0000-0000-0000-000000000000}");

    // In turn: no braces, a digit short, a character too many, a wrong separator, a letter that is
    // no hex digit, and nothing.
    for (std::string_view bad :
         {"6B29FC40-CA47-1067-B31D-00DD010662DA", "{6B29FC40-CA47-1067-B31D-00DD010662D}",
          "{6B29FC40-CA47-1067-B31D-00DD010662DAX}", "{6B29FC40+CA47-1067-B31D-00DD010662DA}",
          "{6B29FC4G-CA47-1067-B31D-00DD010662DA}", ""}) {
        EXPECT_FALSE(guidFromString(bad, parsed)) << bad;
    }
    CLSID clsid;
    EXPECT_EQ(CLSIDFromString(u"{6B29FC40-CA47-1067-B31D-00DD010662DA}", &clsid), win::S_OK);
    EXPECT_EQ(clsid, kSample);
    EXPECT_EQ(CLSIDFromString(u"Quivra.Client", &clsid), win::CO_E_CLASSSTRING);
    // The failed call cleared the value parsed before.
    EXPECT_EQ(clsid, GUID_NULL);
}

TEST(GuidTest, Ordering)
{
    const GUID a = makeGuid("{00000001-0000-0000-0000-000000000000}");
    // Differs from a in the last byte alone, so ordering must look at the whole value.
    const GUID b = makeGuid("{00000001-0000-0000-0000-000000000001}");
    EXPECT_LT(a, b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(IsEqualGUID(a, a));
    EXPECT_NE(std::hash<GUID>{}(a), std::hash<GUID>{}(b));
}

} // namespace
