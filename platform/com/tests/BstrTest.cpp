/*
 * Checks the counted BSTR functions and the owning Bstr wrapper around them. The tests tell a null
 * string from an empty one, keep lengths that a terminator search would get wrong, and follow
 * ownership through copy, move, detach, adopt and out. Strings allocated with the raw functions
 * are freed by the test, except where the wrapper takes them over.
 */
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

namespace {

using namespace com;

TEST(BstrTest, NullIsDistinctFromEmpty)
{
    BSTR null = SysAllocString(nullptr);
    BSTR empty = SysAllocString(u"");
    EXPECT_EQ(null, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(null), 0u);
    EXPECT_EQ(SysStringLen(empty), 0u);
    EXPECT_EQ(empty[0], u'\0');
    SysFreeString(null);
    SysFreeString(empty);

    EXPECT_TRUE(Bstr().isNull());
    EXPECT_FALSE(Bstr(u"").isNull());
    // Both have length 0 and an equal view, yet comparison keeps null and empty apart.
    EXPECT_FALSE(Bstr() == Bstr(u""));
    EXPECT_TRUE(Bstr::copyOf(nullptr).isNull());
    EXPECT_EQ(Bstr().view(), u"");
}

TEST(BstrTest, LengthPrefixKeepsEmbeddedNulsAndOddBytes)
{
    const char16_t text[] = {u'a', u'\0', u'b'};
    BSTR s = SysAllocStringLen(text, 3);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(SysStringByteLen(s), 6u);
    EXPECT_EQ(s[3], u'\0'); // terminated beyond the counted characters
    Bstr copy = Bstr::copyOf(s);
    EXPECT_EQ(copy.view(), std::u16string_view(text, 3));
    SysFreeString(s);

    BSTR bytes = SysAllocStringByteLen("abc", 3);
    EXPECT_EQ(SysStringByteLen(bytes), 3u);
    // Three bytes hold one whole 16-bit character, 3 / 2 = 1. A copy must keep the byte length, or
    // the odd byte would be lost.
    EXPECT_EQ(SysStringLen(bytes), 1u);
    EXPECT_EQ(Bstr::copyOf(bytes).get() == nullptr, false);
    EXPECT_EQ(SysStringByteLen(Bstr::copyOf(bytes).get()), 3u);
    SysFreeString(bytes);

    BSTR zeroed = SysAllocStringLen(nullptr, 4);
    EXPECT_EQ(SysStringLen(zeroed), 4u);
    EXPECT_EQ(zeroed[0], u'\0');
    SysFreeString(zeroed);
}

TEST(BstrTest, WrapperOwnsAndConverts)
{
    // The bytes are Windows-1252, where 0x80 is the euro sign U+20AC. Latin-1 would give U+0080
    // instead.
    Bstr a = Bstr::fromAnsi("caf\xE9 \x80");
    EXPECT_EQ(a.view(), u"caf\u00E9 \u20AC");
    EXPECT_EQ(a.toAnsi(), "caf\xE9 \x80");
    EXPECT_EQ(a.toUtf8(), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(Bstr::fromUtf8("\xC3\xA9").view(), u"\u00E9");

    Bstr b = a;
    EXPECT_NE(b.get(), a.get());
    EXPECT_TRUE(a == b);
    Bstr c = std::move(b);
    EXPECT_TRUE(b.isNull());
    BSTR raw = c.detach();
    EXPECT_TRUE(c.isNull());
    // The wrapper takes over the raw pointer without copying, so the test must not free it.
    Bstr d = Bstr::adopt(raw);
    EXPECT_EQ(d.get(), raw);

    // out() frees what it held and hands out the slot.
    BSTR* slot = d.out();
    EXPECT_EQ(*slot, nullptr);
    *slot = SysAllocString(u"new");
    EXPECT_EQ(d.view(), u"new");

    BSTR re = SysAllocString(u"one");
    EXPECT_TRUE(SysReAllocString(&re, u"two"));
    EXPECT_EQ(bstrView(re), u"two");
    SysFreeString(re);
}

} // namespace
