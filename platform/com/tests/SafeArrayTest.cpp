/*
 * Checks the safe array functions on one-dimensional arrays: bounds, element access, locking,
 * refused shapes and ownership of elements. Elements go in and out as copies, which the tests see
 * through differing string pointers and through the reference count of a counting object. Arrays
 * sit in a SafeArrayPtr that frees them at the end of its scope, and the last count is taken after
 * that.
 */
#include "platform/com/tests/CountingObject.h"

#include "platform/com/SafeArray.h"

#include <gtest/gtest.h>

namespace {

using namespace com;

TEST(SafeArrayTest, BoundsAndElementAccess)
{
    SafeArrayPtr array(SafeArrayCreateVector(VT_I4, 1, 32));
    ASSERT_TRUE(array);
    EXPECT_EQ(SafeArrayGetDim(array.get()), 1u);
    LONG low = 0, high = 0;
    EXPECT_EQ(SafeArrayGetLBound(array.get(), 1, &low), win::S_OK);
    EXPECT_EQ(SafeArrayGetUBound(array.get(), 1, &high), win::S_OK);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 32);
    // Dimensions count from 1, so 2 is already out of range for a vector.
    EXPECT_EQ(SafeArrayGetLBound(array.get(), 2, &low), win::DISP_E_BADINDEX);
    VARTYPE vt = 0;
    EXPECT_EQ(SafeArrayGetVartype(array.get(), &vt), win::S_OK);
    EXPECT_EQ(vt, VT_I4);

    struct Case {
        LONG index;
        HRESULT hr;
    };
    for (const Case& c :
         {Case{0, win::DISP_E_BADINDEX}, Case{1, win::S_OK}, Case{32, win::S_OK},
          Case{33, win::DISP_E_BADINDEX}, Case{-2147483647 - 1, win::DISP_E_BADINDEX}}) {
        // Gives each index its own value: index 32 stores 132, which is read back below as
        // data[31] because the lower bound is 1. The remainder keeps the sum from overflowing for
        // the smallest LONG.
        const std::int32_t value = c.index % 1000 + 100;
        EXPECT_EQ(SafeArrayPutElement(array.get(), &c.index, &value), c.hr) << c.index;
        std::int32_t read = -1;
        EXPECT_EQ(SafeArrayGetElement(array.get(), &c.index, &read), c.hr) << c.index;
        if (c.hr == win::S_OK) {
            EXPECT_EQ(read, value);
        }
    }

    void* data = nullptr;
    EXPECT_EQ(SafeArrayAccessData(array.get(), &data), win::S_OK);
    EXPECT_EQ(static_cast<std::int32_t*>(data)[31], 132);
    // Access to the data holds a lock, so destroying the array is refused until it is given back.
    // A second release has no lock to match and fails.
    EXPECT_EQ(SafeArrayDestroy(array.get()), win::DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnaccessData(array.get()), win::S_OK);
    EXPECT_EQ(SafeArrayUnaccessData(array.get()), win::E_UNEXPECTED);
}

TEST(SafeArrayTest, EmptyArrayAndRefusedShapes)
{
    SafeArrayPtr empty(SafeArrayCreateVector(VT_VARIANT, 0, 0));
    ASSERT_TRUE(empty);
    LONG high = 99;
    EXPECT_EQ(SafeArrayGetUBound(empty.get(), 1, &high), win::S_OK);
    // An empty array has an upper bound one below its lower bound, here 0 - 1.
    EXPECT_EQ(high, -1);
    const LONG index = 0;
    Variant out;
    EXPECT_EQ(SafeArrayGetElement(empty.get(), &index, &out), win::DISP_E_BADINDEX);

    // Two dimensions are refused even with valid sizes.
    const SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_I4, 2, bounds), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_VARIANT | VT_BYREF, 0, 1), nullptr);
}

TEST(SafeArrayTest, ElementsAreOwnedCopiedAndFreed)
{
    ComPtr<qvtest::CountingObject> object = makeObject<qvtest::CountingObject>();
    {
        SafeArrayPtr strings(SafeArrayCreateVector(VT_BSTR, 0, 2));
        const LONG first = 0;
        Bstr text(u"abc");
        EXPECT_EQ(SafeArrayPutElement(strings.get(), &first, text.get()), win::S_OK);
        Bstr read;
        EXPECT_EQ(SafeArrayGetElement(strings.get(), &first, read.out()), win::S_OK);
        EXPECT_EQ(read.view(), u"abc");
        // Different pointers show that the caller received its own copy to free.
        EXPECT_NE(read.get(), text.get());

        SafeArrayPtr variants(SafeArrayCreateVector(VT_VARIANT, 0, 2));
        Variant item(static_cast<IUnknown*>(object.get()));
        EXPECT_EQ(SafeArrayPutElement(variants.get(), &first, &item), win::S_OK);
        // One reference each for object, item and the array element.
        EXPECT_EQ(object->refs(), 3u);
        // Replacing an element releases the old one.
        EXPECT_EQ(SafeArrayPutElement(variants.get(), &first, &item), win::S_OK);
        EXPECT_EQ(object->refs(), 3u);

        SAFEARRAY* copy = nullptr;
        EXPECT_EQ(SafeArrayCopy(variants.get(), &copy), win::S_OK);
        // Copying the array copies its variant, which adds a reference; destroying the copy takes
        // it away again.
        EXPECT_EQ(object->refs(), 4u);
        EXPECT_EQ(SafeArrayDestroy(copy), win::S_OK);
        EXPECT_EQ(object->refs(), 3u);
    }
    EXPECT_EQ(object->refs(), 1u);
}

} // namespace
