/*
 * Initialises, frees, copies and dereferences VARIANT values, and wraps them in an owning class.
 * The type tag decides ownership: a by-reference variant owns nothing, while a plain string, array
 * or interface reference is freed by VariantClear and duplicated by VariantCopy. Both refuse a tag
 * that isKnownVarType rejects before they touch the value. The Variant class builds on them, and
 * its constructors start from the empty state. Moves, adopt and detach copy the raw struct and
 * then reset the source with VariantInit, so that only one side still owns the value.
 */
#include "platform/com/Variant.h"

#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"

#include <new>
#include <utility>

namespace com {

namespace {

bool isKnownScalar(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_R8:
    case VT_BOOL:
    case VT_ERROR:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN: return true;
    default: return false;
    }
}

} // namespace

// By-reference variants and arrays exist for exactly the array element types.
bool isKnownVarType(VARTYPE vt)
{
    // VT_BYREF | VT_I4 (0x4003) is reduced to 3 and tested as an element type, so VT_BYREF |
    // VT_EMPTY is refused although plain VT_EMPTY passes. VT_VARIANT is the reverse: known by
    // reference or in an array, but not on its own.
    if (vt & VT_BYREF)
        vt &= ~VT_BYREF;
    else if (!(vt & VT_ARRAY))
        return isKnownScalar(vt);
    return isArrayElementType(vt & ~VT_ARRAY);
}

void VariantInit(VARIANT* v)
{
    if (!v) return;
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    // Writing the double zeroes eight bytes of the union, so its pointer members start out null as
    // well.
    v->dblVal = 0;
}

HRESULT VariantClear(VARIANT* v)
{
    if (!v) return win::E_INVALIDARG;
    if (!isKnownVarType(v->vt)) return win::DISP_E_BADVARTYPE;
    if (!(v->vt & VT_BYREF)) {
        if (v->vt & VT_ARRAY) {
            // A locked array makes this fail, and the variant then keeps its tag and array.
            const HRESULT hr = SafeArrayDestroy(v->parray);
            if (win::FAILED(hr)) return hr;
        } else if (v->vt == VT_BSTR) {
            SysFreeString(v->bstrVal);
        } else if ((v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) && v->punkVal) {
            // Both interface types are released through punkVal, which shares its slot with
            // pdispVal.
            v->punkVal->Release();
        }
    }
    // Resetting the tag means that a second clear finds VT_EMPTY and frees nothing.
    VariantInit(v);
    return win::S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src) return win::E_INVALIDARG;
    if (dest == src) return win::S_OK;
    if (!isKnownVarType(src->vt)) return win::DISP_E_BADVARTYPE;
    // The raw copy is already complete for scalars and by-reference pointers; the branches below
    // give it its own array, string or reference count.
    VARIANT copy = *src;
    if (!(src->vt & VT_BYREF)) {
        if (src->vt & VT_ARRAY) {
            const HRESULT hr = SafeArrayCopy(src->parray, &copy.parray);
            if (win::FAILED(hr)) return hr;
        } else if (src->vt == VT_BSTR && src->bstrVal) {
            // Copying by byte length keeps embedded null characters, which a copy up to the first
            // terminator would lose.
            copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(src->bstrVal),
                                                 SysStringByteLen(src->bstrVal));
            if (!copy.bstrVal) return win::E_OUTOFMEMORY;
        } else if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) {
            src->punkVal->AddRef();
        }
    }
    // The old value goes only after the copy exists, so a failed copy leaves `dest` untouched, and
    // `src` may live inside something `dest` owns, such as an element of its array.
    const HRESULT hr = VariantClear(dest);
    if (win::FAILED(hr)) {
        // `dest` could not be cleared, for example because its array is locked, so the new copy
        // must be released here.
        VariantClear(&copy);
        return hr;
    }
    *dest = copy;
    return win::S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src) return win::E_INVALIDARG;
    if (!(src->vt & VT_BYREF)) return VariantCopy(dest, src);
    if (!isKnownVarType(src->vt)) return win::DISP_E_BADVARTYPE;
    if (!src->pvarVal) return win::E_INVALIDARG; // every by-reference pointer shares the slot
    const VARTYPE base = src->vt & ~VT_BYREF;
    if (base == VT_VARIANT) {
        // A variant referring to a variant that itself refers on is not followed further.
        if (src->pvarVal->vt == (VT_BYREF | VT_VARIANT)) return win::E_INVALIDARG;
        // One more step is enough: VT_BYREF | VT_VARIANT pointing at VT_BYREF | VT_I4 ends at the
        // plain VT_I4 value.
        return VariantCopyInd(dest, src->pvarVal);
    }
    // This has to be a plain VARIANT: the destructor of a Variant would free the string, array or
    // reference that still belongs to the referenced storage.
    VARIANT value;
    VariantInit(&value);
    value.vt = base;
    if (base & VT_ARRAY) {
        value.parray = *src->pparray;
    } else {
        switch (base) {
        case VT_I2: value.iVal = *src->piVal; break;
        case VT_I4:
        case VT_INT: value.lVal = *src->plVal; break;
        case VT_R8: value.dblVal = *src->pdblVal; break;
        case VT_BOOL: value.boolVal = *src->pboolVal; break;
        case VT_ERROR: value.scode = *src->pscode; break;
        case VT_BSTR: value.bstrVal = *src->pbstrVal; break;
        default: // VT_DISPATCH, VT_UNKNOWN
            value.punkVal = *src->ppunkVal;
            break;
        }
    }
    // `value` borrows the referenced storage; VariantCopy takes what it needs.
    return VariantCopy(dest, &value);
}

bool isMissing(const VARIANT& v)
{
    return v.vt == VT_ERROR && v.scode == win::DISP_E_PARAMNOTFOUND;
}

// ---- Variant ----

Variant::Variant(std::int32_t value) : Variant()
{
    vt = VT_I4;
    lVal = value;
}

Variant::Variant(std::int16_t value) : Variant()
{
    vt = VT_I2;
    iVal = value;
}

Variant::Variant(double value) : Variant()
{
    vt = VT_R8;
    dblVal = value;
}

// Going through VARIANT_BOOL stores true as -1 under VT_BOOL.
Variant::Variant(bool value) : Variant(toVariantBool(value)) {}

Variant::Variant(VARIANT_BOOL value) : Variant()
{
    vt = VT_BOOL;
    boolVal = value;
}

Variant::Variant(std::u16string_view text) : Variant(Bstr(text)) {}

Variant::Variant(const char16_t* text) : Variant(Bstr(text)) {}

// Copies the string first, then hands the temporary to the rvalue constructor, which takes it
// over.
Variant::Variant(const Bstr& text) : Variant(Bstr(text)) {}

Variant::Variant(Bstr&& text) : Variant()
{
    vt = VT_BSTR;
    bstrVal = text.detach();
}

Variant::Variant(IDispatch* object) : Variant()
{
    vt = VT_DISPATCH;
    pdispVal = object;
    // Balances the Release that VariantClear makes when this variant is destroyed.
    if (object) object->AddRef();
}

Variant::Variant(IUnknown* object) : Variant()
{
    vt = VT_UNKNOWN;
    punkVal = object;
    if (object) object->AddRef();
}

// The default constructor has to run first because VariantCopy clears its destination, which needs
// a valid tag to read.
Variant::Variant(const VARIANT& other) : Variant()
{
    const HRESULT hr = VariantCopy(this, &other);
    if (hr == win::E_OUTOFMEMORY) throw std::bad_alloc();
    if (win::FAILED(hr)) {
        vt = VT_ERROR;
        scode = hr;
    }
}

Variant::Variant(Variant&& other) noexcept : VARIANT(other)
{
    VariantInit(&other);
}

Variant& Variant::operator=(const Variant& other)
{
    // The copy is made before the old value is given up, so a bad_alloc leaves this variant
    // unchanged.
    if (this != &other) *this = Variant(other);
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this != &other) {
        VariantClear(this);
        static_cast<VARIANT&>(*this) = other;
        VariantInit(&other);
    }
    return *this;
}

Variant Variant::null()
{
    Variant v;
    v.vt = VT_NULL;
    return v;
}

Variant Variant::error(SCODE code)
{
    Variant v;
    v.vt = VT_ERROR;
    v.scode = code;
    return v;
}

#define QV_COM_BYREF(Type, Vt, Field)                                                              \
    Variant Variant::byRef(Type* target)                                                           \
    {                                                                                              \
        Variant v;                                                                                 \
        v.vt = VT_BYREF | Vt;                                                                      \
        v.Field = target;                                                                          \
        return v;                                                                                  \
    }
// The overload is picked by the pointer type: a std::int32_t* gives the tag 0x4003, VT_BYREF |
// VT_I4, with the pointer stored as it is.
QV_COM_BYREF(VARIANT, VT_VARIANT, pvarVal)
QV_COM_BYREF(std::int32_t, VT_I4, plVal)
QV_COM_BYREF(std::int16_t, VT_I2, piVal)
QV_COM_BYREF(double, VT_R8, pdblVal)
QV_COM_BYREF(VARIANT_BOOL, VT_BOOL, pboolVal)
QV_COM_BYREF(BSTR, VT_BSTR, pbstrVal)
QV_COM_BYREF(IDispatch*, VT_DISPATCH, ppdispVal)
QV_COM_BYREF(IUnknown*, VT_UNKNOWN, ppunkVal)
#undef QV_COM_BYREF

Variant Variant::adopt(VARIANT& source)
{
    Variant v;
    static_cast<VARIANT&>(v) = source;
    // Ownership moves without an AddRef or string copy, so the source must forget the value or it
    // would be freed twice.
    VariantInit(&source);
    return v;
}

HRESULT Variant::detach(VARIANT* dest)
{
    if (!dest) return win::E_POINTER;
    // If the destination cannot be cleared, this variant still holds its value and the caller may
    // try again.
    const HRESULT hr = VariantClear(dest);
    if (win::FAILED(hr)) return hr;
    *dest = *this;
    VariantInit(this);
    return win::S_OK;
}

} // namespace com
