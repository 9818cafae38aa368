/*
 * Checks how variants convert, copy, clear and hold on to what they own. A table drives
 * VariantChangeType over the supported types, and variantText turns each outcome into a string
 * with type and value. The remaining tests follow ownership through reference counts, through
 * pointers that must differ after a copy, and through failures that must leave a variant as it
 * was.
 */
#include "platform/com/tests/CountingObject.h"
#include "platform/com/tests/VariantText.h"

#include "platform/com/DispatchTable.h"
#include "platform/com/Object.h"
#include "platform/com/SafeArray.h"

#include <gtest/gtest.h>

namespace {

using namespace com;
using qvtest::variantText;

// One conversion and its expected outcome. For a failing code the result text is ignored, so those
// rows leave it empty.
struct ChangeCase {
    Variant from;
    VARTYPE to;
    HRESULT hr;
    std::u16string result; // variantText of the converted value
    WORD flags = 0;
};

TEST(VariantChangeTypeTest, Conversions)
{
    // Lives outside the table because the by-reference rows store its address, and it must last
    // until the loop is done.
    std::int32_t referenced = 77;
    // The rows pin down limits as well as values. 2147483647 still fits an I4 and 2147483648
    // overflows; 32767 fits an I2 and 32768 does not. Text that is no number is a type mismatch
    // and not an overflow, and true converts to -1.
    const ChangeCase cases[] = {
        // I4 <-> BSTR
        {Variant(42), VT_BSTR, win::S_OK, u"BSTR 42"},
        {Variant(-7), VT_BSTR, win::S_OK, u"BSTR -7"},
        {Variant(u"123"), VT_I4, win::S_OK, u"I4 123"},
        {Variant(u"  -45 "), VT_I4, win::S_OK, u"I4 -45"},
        {Variant(u"+8"), VT_I4, win::S_OK, u"I4 8"},
        {Variant(u"2.5"), VT_I4, win::S_OK, u"I4 2"}, // ties round to even
        {Variant(u"3.5"), VT_I4, win::S_OK, u"I4 4"},
        {Variant(u"-2.5"), VT_I4, win::S_OK, u"I4 -2"},
        {Variant(u"1e3"), VT_I4, win::S_OK, u"I4 1000"},
        {Variant(u"abc"), VT_I4, win::DISP_E_TYPEMISMATCH, u""},
        {Variant(u""), VT_I4, win::DISP_E_TYPEMISMATCH, u""},
        {Variant(u"12x"), VT_I4, win::DISP_E_TYPEMISMATCH, u""},
        {Variant(u"1e"), VT_I4, win::DISP_E_TYPEMISMATCH, u""},
        {Variant(u"2147483647"), VT_I4, win::S_OK, u"I4 2147483647"},
        {Variant(u"2147483648"), VT_I4, win::DISP_E_OVERFLOW, u""},
        {Variant(u"-2147483648"), VT_I4, win::S_OK, u"I4 -2147483648"},
        {Variant(u"1e400"), VT_R8, win::DISP_E_OVERFLOW, u""},
        // BOOL
        {Variant(true), VT_I4, win::S_OK, u"I4 -1"},
        {Variant(false), VT_I4, win::S_OK, u"I4 0"},
        {Variant(5), VT_BOOL, win::S_OK, u"BOOL -1"},
        {Variant(0), VT_BOOL, win::S_OK, u"BOOL 0"},
        {Variant(true), VT_BSTR, win::S_OK, u"BSTR -1"},
        {Variant(true), VT_BSTR, win::S_OK, u"BSTR True", VARIANT_ALPHABOOL},
        {Variant(false), VT_BSTR, win::S_OK, u"BSTR False", VARIANT_ALPHABOOL},
        {Variant(u"True"), VT_BOOL, win::S_OK, u"BOOL -1"},
        {Variant(u" false "), VT_BOOL, win::S_OK, u"BOOL 0"},
        {Variant(u"0"), VT_BOOL, win::S_OK, u"BOOL 0"},
        {Variant(u"yes"), VT_BOOL, win::DISP_E_TYPEMISMATCH, u""},
        {Variant(u"True"), VT_I4, win::DISP_E_TYPEMISMATCH, u""},
        // R8
        {Variant(2.5), VT_BSTR, win::S_OK, u"BSTR 2.5"},
        {Variant(0.1), VT_BSTR, win::S_OK, u"BSTR 0.1"},
        {Variant(1.0 / 3.0), VT_BSTR, win::S_OK, u"BSTR 0.333333333333333"},
        {Variant(1e20), VT_BSTR, win::S_OK, u"BSTR 1E+20"},
        {Variant(-0.0), VT_BSTR, win::S_OK, u"BSTR 0"},
        {Variant(u"1.5"), VT_R8, win::S_OK, u"R8 1.5"},
        {Variant(3.5), VT_I4, win::S_OK, u"I4 4"},
        {Variant(3e9), VT_I4, win::DISP_E_OVERFLOW, u""},
        {Variant(true), VT_R8, win::S_OK, u"R8 -1"},
        {Variant(7), VT_R8, win::S_OK, u"R8 7"},
        // I2
        {Variant(32767), VT_I2, win::S_OK, u"I2 32767"},
        {Variant(32768), VT_I2, win::DISP_E_OVERFLOW, u""},
        {Variant(std::int16_t{-3}), VT_I4, win::S_OK, u"I4 -3"},
        // EMPTY, NULL, ERROR
        {Variant(), VT_I4, win::S_OK, u"I4 0"},
        {Variant(), VT_BSTR, win::S_OK, u"BSTR "},
        {Variant(), VT_BOOL, win::S_OK, u"BOOL 0"},
        {Variant::null(), VT_I4, win::DISP_E_TYPEMISMATCH, u""},
        {Variant::null(), VT_BSTR, win::DISP_E_TYPEMISMATCH, u""},
        {Variant::missing(), VT_I4, win::DISP_E_TYPEMISMATCH, u""},
        {Variant(42), VT_ERROR, win::DISP_E_TYPEMISMATCH, u""},
        {Variant(42), VT_EMPTY, win::S_OK, u"EMPTY"},
        // By-reference sources are dereferenced.
        {Variant::byRef(&referenced), VT_BSTR, win::S_OK, u"BSTR 77"},
        {Variant::byRef(&referenced), VT_I4, win::S_OK, u"I4 77"},
        // Types outside the set.
        {Variant(42), VT_VARIANT, win::DISP_E_BADVARTYPE, u""},
        {Variant(42), VT_BYREF | VT_I4, win::DISP_E_BADVARTYPE, u""},
        {Variant(42), VT_ARRAY | VT_I4, win::DISP_E_TYPEMISMATCH, u""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ChangeCase& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "case " << i);
        // Starts with text so that a failed conversion can be seen to leave the destination alone,
        // and a successful one has something to replace.
        Variant out(u"unchanged");
        EXPECT_EQ(VariantChangeType(&out, &c.from, c.flags, c.to), c.hr);
        EXPECT_EQ(variantText(out), win::SUCCEEDED(c.hr) ? c.result : u"BSTR unchanged");
    }
}

TEST(VariantChangeTypeTest, InPlaceAndLeavesDestinationOnFailure)
{
    Variant v(u"17");
    // Source and destination are the same variant, so the old string has to be read before it is
    // replaced.
    EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_I4), win::S_OK);
    EXPECT_EQ(variantText(v), u"I4 17");
    Variant bad(u"x");
    EXPECT_EQ(bad.changeType(VT_I4), win::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(variantText(bad), u"BSTR x");
}

// An object whose value property (DISPID 0) is 7.
struct IValued : IDispatch {
    static constexpr IID kIid = makeGuid("{4E1B7F20-9C3A-4B6E-8D21-5F0A9E3C7B41}");
    virtual HRESULT get_Value(std::int32_t* value) = 0;

protected:
    ~IValued() = default;
};
// DISPID_VALUE marks the default property, the one a conversion reads when it is given an object
// and asked for a plain value.
QV_DISPATCH_TABLE(IValued, propget<&IValued::get_Value>(DISPID_VALUE, "Value"))

class Valued : public Object<Valued, IValued> {
public:
    HRESULT get_Value(std::int32_t* value) override
    {
        *value = 7;
        return win::S_OK;
    }
};

TEST(VariantChangeTypeTest, ObjectsConvertThroughTheirValueProperty)
{
    ComPtr<Valued> object = makeObject<Valued>();
    // The cast selects the IDispatch form of the variant; the value property can only be read
    // through that interface.
    Variant v(static_cast<IDispatch*>(object.get()));
    Variant out;
    EXPECT_EQ(VariantChangeType(&out, &v, 0, VT_BSTR), win::S_OK);
    EXPECT_EQ(variantText(out), u"BSTR 7");
    // The flag forbids reading the value property, and without it an object has no number to
    // offer.
    EXPECT_EQ(VariantChangeType(&out, &v, VARIANT_NOVALUEPROP, VT_I4), win::DISP_E_TYPEMISMATCH);
    // Changing to another interface type keeps the object itself and does not read its value.
    EXPECT_EQ(VariantChangeType(&out, &v, 0, VT_UNKNOWN), win::S_OK);
    EXPECT_EQ(variantText(out), u"UNKNOWN");
    // A null object has no property to ask, so the conversion is a type mismatch and not a call
    // through a null pointer.
    Variant nothing(static_cast<IDispatch*>(nullptr));
    EXPECT_EQ(VariantChangeType(&out, &nothing, 0, VT_I4), win::DISP_E_TYPEMISMATCH);
}

TEST(VariantTest, CopyAndClearCountReferences)
{
    ComPtr<qvtest::CountingObject> object = makeObject<qvtest::CountingObject>();
    EXPECT_EQ(object->refs(), 1u);
    {
        Variant a(static_cast<IUnknown*>(object.get()));
        EXPECT_EQ(object->refs(), 2u);
        Variant b;
        // The copy holds a reference of its own: object, a and b make 3.
        EXPECT_EQ(VariantCopy(&b, &a), win::S_OK);
        EXPECT_EQ(object->refs(), 3u);
        EXPECT_EQ(VariantClear(&b), win::S_OK);
        EXPECT_EQ(b.vt, VT_EMPTY);
        EXPECT_EQ(object->refs(), 2u);
        // Copying over a variant releases what it held.
        Variant c(static_cast<IUnknown*>(object.get()));
        EXPECT_EQ(object->refs(), 3u);
        // One reference is dropped and one gained on the same object, so the count stays at 3.
        EXPECT_EQ(VariantCopy(&c, &a), win::S_OK);
        EXPECT_EQ(object->refs(), 3u);
        // A by-reference variant owns nothing.
        IUnknown* slot = object.get();
        // Holds only the address of slot, so neither this variant nor its copy changes the count.
        Variant ref = Variant::byRef(&slot);
        Variant refCopy(ref);
        EXPECT_EQ(object->refs(), 3u);
        Variant deref;
        // Following the reference produces an ordinary variant with its own reference, which
        // brings the count to 4: object, a, c and deref.
        EXPECT_EQ(VariantCopyInd(&deref, &ref), win::S_OK);
        EXPECT_EQ(deref.vt, VT_UNKNOWN);
        EXPECT_EQ(object->refs(), 4u);
    }
    // Back to the first reference once the variants are gone, which also shows that the
    // by-reference ones released nothing.
    EXPECT_EQ(object->refs(), 1u);
}

TEST(VariantTest, CopyIsDeepForStringsAndArrays)
{
    Variant text(u"abc");
    Variant copy(text);
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(variantText(copy), u"BSTR abc");

    Variant array;
    // Filled by hand: the variant owns the array from here on and frees it when it goes out of
    // scope.
    array.vt = VT_ARRAY | VT_I4;
    array.parray = SafeArrayCreateVector(VT_I4, 0, 3);
    const LONG index = 1;
    const std::int32_t value = 9;
    SafeArrayPutElement(array.parray, &index, &value);
    Variant arrayCopy(array);
    // Stops the test if the two share an array, because both variants would then free it.
    ASSERT_NE(arrayCopy.parray, array.parray);
    std::int32_t read = 0;
    EXPECT_EQ(SafeArrayGetElement(arrayCopy.parray, &index, &read), win::S_OK);
    EXPECT_EQ(read, 9);
    Variant same;
    // Asking for the type it already has still makes a full copy.
    EXPECT_EQ(VariantChangeType(&same, &array, 0, VT_ARRAY | VT_I4), win::S_OK);
    EXPECT_NE(same.parray, array.parray);
}

TEST(VariantTest, UnknownTypesAreRefused)
{
    // A plain VARIANT, so no destructor tries to clear a type that clearing refuses.
    VARIANT v;
    VariantInit(&v);
    v.vt = 4; // VT_R4 is not one of the system's types
    EXPECT_EQ(VariantClear(&v), win::DISP_E_BADVARTYPE);
    Variant dest;
    EXPECT_EQ(VariantCopy(&dest, &v), win::DISP_E_BADVARTYPE);
    // A constructor cannot return an HRESULT, so the failed copy is recorded as a VT_ERROR variant
    // with the code in scode.
    Variant wrapped(v);
    EXPECT_EQ(wrapped.vt, VT_ERROR);
    EXPECT_EQ(wrapped.scode, win::DISP_E_BADVARTYPE);
}

TEST(VariantTest, ClearOfALockedArrayFails)
{
    Variant array;
    array.vt = VT_ARRAY | VT_VARIANT;
    array.parray = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    // A lock means someone may be using the elements, so clearing must fail and leave the variant
    // still owning its array.
    SafeArrayLock(array.parray);
    EXPECT_EQ(VariantClear(&array), win::DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(array.vt, VT_ARRAY | VT_VARIANT);
    // Needed before the scope ends; otherwise the variant's own cleanup would meet the same lock
    // and the array would not be freed.
    SafeArrayUnlock(array.parray);
}

TEST(VariantTest, MissingIsRecognised)
{
    EXPECT_TRUE(Variant::missing().isMissing());
    // A missing argument is itself an error variant, so the type alone does not decide; the code
    // inside has to match too.
    EXPECT_FALSE(Variant::error(win::E_FAIL).isMissing());
    EXPECT_FALSE(Variant().isMissing());
}

} // namespace
