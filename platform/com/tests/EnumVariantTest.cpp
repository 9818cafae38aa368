/*
 * Walks an enumerator over a fixed copy of VARIANTs and checks its position after Next, Skip,
 * Reset and Clone. A helper fetches a batch and turns it into text, so one comparison covers
 * values, types and order. The steps build on each other, since each call starts where the
 * previous one stopped.
 */
#include "platform/com/tests/VariantText.h"

#include "platform/com/EnumVariant.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace com;
using qvtest::variantText;

std::u16string next(IEnumVARIANT* e, ULONG count, HRESULT expected)
{
    std::vector<Variant> items(count);
    // Starts at a wrong count so that a Next which forgets to write it is noticed, even when
    // nothing is left.
    ULONG fetched = 99;
    EXPECT_EQ(e->Next(count, items.data(), &fetched), expected);
    std::u16string out;
    for (ULONG i = 0; i < fetched; ++i)
        out += variantText(items[i]) + u";";
    return out;
}

TEST(EnumVariantTest, WalksASnapshot)
{
    std::vector<Variant> items{Variant(1), Variant(u"two"), Variant(3)};
    ComPtr<IEnumVARIANT> e;
    ASSERT_EQ(createEnumVariant(std::vector<VARIANT>(items.begin(), items.end()), e.out()),
              win::S_OK);
    // Later changes to the source do not show.
    items[0] = Variant(100);

    EXPECT_EQ(next(e.get(), 2, win::S_OK), u"I4 1;BSTR two;");
    ComPtr<IEnumVARIANT> clone;
    ASSERT_EQ(e->Clone(clone.out()), win::S_OK);
    EXPECT_EQ(next(e.get(), 2, win::S_FALSE), u"I4 3;");
    EXPECT_EQ(next(e.get(), 1, win::S_FALSE), u"");

    // The clone started where the original was and moves on its own.
    EXPECT_EQ(next(clone.get(), 1, win::S_OK), u"I4 3;");

    EXPECT_EQ(e->Reset(), win::S_OK);
    EXPECT_EQ(e->Skip(1), win::S_OK);
    EXPECT_EQ(next(e.get(), 1, win::S_OK), u"BSTR two;");
    // Two items remain, so skipping five stops at the end and reports S_FALSE.
    EXPECT_EQ(e->Skip(5), win::S_FALSE);
    EXPECT_EQ(next(e.get(), 1, win::S_FALSE), u"");
    EXPECT_EQ(e->Reset(), win::S_OK);
    EXPECT_EQ(next(e.get(), 3, win::S_OK), u"I4 1;BSTR two;I4 3;");
}

TEST(EnumVariantTest, EmptyCollection)
{
    ComPtr<IEnumVARIANT> e;
    ASSERT_EQ(createEnumVariant({}, e.out()), win::S_OK);
    EXPECT_EQ(next(e.get(), 1, win::S_FALSE), u"");
    // Skipping nothing succeeds even at the end.
    EXPECT_EQ(e->Skip(0), win::S_OK);
}

} // namespace
