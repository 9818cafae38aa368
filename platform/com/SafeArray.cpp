/*
 * Implements one-dimensional arrays whose element type is chosen at run time. elementSize decides
 * which types are allowed, while copyElement and releaseElement hold the ownership rules that
 * create, copy, get, put and destroy build on. An array owns its contents: strings are duplicated,
 * interfaces gain a reference and variants are copied on the way in and out. Indices count from
 * the array's lower bound and are turned into zero-based offsets by offsetOf. A lock count keeps
 * an array from being destroyed while its data is in use.
 */
#include "platform/com/SafeArray.h"

#include "platform/com/Dispatch.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace com {

namespace {

constexpr USHORT kFeatureHaveVartype = 0x0080;

// Zero means the type cannot be an element, which isArrayElementType and SafeArrayCreate rely on.
// A new type that owns memory or a reference also needs its case in releaseElement and
// copyElement, or it would be copied as plain bytes and never released.
ULONG elementSize(VARTYPE vt)
{
    switch (vt) {
    case VT_I2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_INT:
    case VT_ERROR: return 4;
    case VT_R8: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_DISPATCH:
    case VT_UNKNOWN: return sizeof(IUnknown*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

void* elementAt(const SAFEARRAY* array, ULONG offset)
{
    // The offset is not checked here; callers pass one from offsetOf or from a loop over
    // cElements.
    return static_cast<unsigned char*>(array->pvData) + std::size_t{offset} * array->cbElements;
}

// The offset of an index inside the bounds, or false.
bool offsetOf(const SAFEARRAY* array, const LONG* indices, ULONG& offset)
{
    if (!indices) return false;
    // Computed in 64 bits because the distance between two LONGs may not fit one. With lower bound
    // 1 and 3 elements, index 3 gives offset 2 and is accepted; index 4 gives 3 and index 0 gives
    // -1, both refused.
    const std::int64_t relative =
        std::int64_t{*indices} - std::int64_t{array->rgsabound[0].lLbound};
    if (relative < 0 || relative >= std::int64_t{array->rgsabound[0].cElements}) return false;
    offset = static_cast<ULONG>(relative);
    return true;
}

// Frees what the slot owns and leaves it null, so releasing it again does no harm. Numbers own
// nothing and are left as they are.
void releaseElement(VARTYPE vt, void* element)
{
    switch (vt) {
    case VT_BSTR: {
        BSTR* text = static_cast<BSTR*>(element);
        SysFreeString(*text);
        *text = nullptr;
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        IUnknown** object = static_cast<IUnknown**>(element);
        if (*object) (*object)->Release();
        *object = nullptr;
        break;
    }
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(element)); break;
    default: break;
    }
}

// Copies one element into uninitialised storage of the same type. `source` has the
// element's own layout (a BSTR slot, an interface slot, a VARIANT, a number).
HRESULT copyElement(VARTYPE vt, const void* source, void* dest)
{
    switch (vt) {
    case VT_BSTR: {
        BSTR text = *static_cast<const BSTR*>(source);
        // Copying by byte length keeps embedded nulls and an odd number of bytes. A null string
        // stays null, which is why only a null copy of a non-null text counts as out of memory.
        BSTR copy = text ? SysAllocStringByteLen(reinterpret_cast<const char*>(text),
                                                 SysStringByteLen(text))
                         : nullptr;
        if (text && !copy) return win::E_OUTOFMEMORY;
        *static_cast<BSTR*>(dest) = copy;
        return win::S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        IUnknown* object = *static_cast<IUnknown* const*>(source);
        if (object) object->AddRef();
        *static_cast<IUnknown**>(dest) = object;
        return win::S_OK;
    }
    case VT_VARIANT: {
        VARIANT* target = static_cast<VARIANT*>(dest);
        // VariantCopy clears its target first, so uninitialised storage must be made a valid empty
        // VARIANT beforehand.
        VariantInit(target);
        return VariantCopy(target, static_cast<const VARIANT*>(source));
    }
    default: std::memcpy(dest, source, elementSize(vt)); return win::S_OK;
    }
}

} // namespace

bool isArrayElementType(VARTYPE vt)
{
    return elementSize(vt) != 0;
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds)
{
    const ULONG size = elementSize(vt);
    if (dims != 1 || !bounds || size == 0) return nullptr;
    const ULONG count = bounds->cElements;
    // Keeps the total byte count within 32 bits: for 8-byte elements the largest count is
    // 536870911.
    if (count > std::numeric_limits<std::uint32_t>::max() / size) return nullptr;
    auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
    if (!array) return nullptr;
    array->cDims = 1;
    array->fFeatures = kFeatureHaveVartype;
    array->cbElements = size;
    array->rgsabound[0] = *bounds;
    array->vt = vt;
    // calloc's zero bytes are 0, null and VT_EMPTY for every element type.
    array->pvData = std::calloc(count ? count : 1, size);
    // An empty array still asks for one element, so null means a failed allocation and not a count
    // of zero.
    if (!array->pvData) {
        std::free(array);
        return nullptr;
    }
    return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count)
{
    const SAFEARRAYBOUND bound{count, lowerBound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
    if (!array) return win::S_OK;
    // A locked array is left whole, and the caller still has to destroy it after unlocking.
    if (array->cLocks > 0) return win::DISP_E_ARRAYISLOCKED;
    for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i)
        releaseElement(array->vt, elementAt(array, i));
    std::free(array->pvData);
    std::free(array);
    return win::S_OK;
}

HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy)
{
    if (!copy) return win::E_POINTER;
    *copy = nullptr;
    if (!array) return win::S_OK;
    // Holds the partial copy so that an early return does not leak it. Slots not yet filled are
    // zero, which releaseElement accepts. The copy starts unlocked whatever the lock count of the
    // source.
    SafeArrayPtr result(SafeArrayCreate(array->vt, 1, array->rgsabound));
    if (!result) return win::E_OUTOFMEMORY;
    for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) {
        const HRESULT hr = copyElement(array->vt, elementAt(array, i), elementAt(result.get(), i));
        if (win::FAILED(hr)) return hr;
    }
    *copy = result.release();
    return win::S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* array)
{
    return array ? array->cDims : 0;
}

UINT SafeArrayGetElemsize(const SAFEARRAY* array)
{
    return array ? array->cbElements : 0;
}

HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* vt)
{
    if (!array || !vt) return win::E_INVALIDARG;
    *vt = array->vt;
    return win::S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* bound)
{
    if (!array || !bound) return win::E_INVALIDARG;
    // Dimensions are numbered from 1, and only one exists.
    if (dim != 1) return win::DISP_E_BADINDEX;
    *bound = array->rgsabound[0].lLbound;
    return win::S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* bound)
{
    if (!array || !bound) return win::E_INVALIDARG;
    if (dim != 1) return win::DISP_E_BADINDEX;
    // Lower bound 1 with 3 elements gives 3; an empty array gives one less than its lower bound,
    // such as -1 for 0. The 64-bit sum lets the check below catch a result beyond LONG.
    const std::int64_t upper =
        std::int64_t{array->rgsabound[0].lLbound} + std::int64_t{array->rgsabound[0].cElements} - 1;
    if (upper > std::numeric_limits<LONG>::max()) return win::DISP_E_OVERFLOW;
    *bound = static_cast<LONG>(upper);
    return win::S_OK;
}

HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* indices, void* value)
{
    if (!array || !value) return win::E_INVALIDARG;
    ULONG offset;
    if (!offsetOf(array, indices, offset)) return win::DISP_E_BADINDEX;
    // The caller owns the copy and must free, release or clear it. Whatever `value` pointed to
    // before is overwritten without being released.
    return copyElement(array->vt, elementAt(array, offset), value);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value)
{
    if (!array) return win::E_INVALIDARG;
    ULONG offset;
    if (!offsetOf(array, indices, offset)) return win::DISP_E_BADINDEX;
    // Strings and interfaces come as the value itself; bring them to slot layout.
    const void* source = value;
    // For these three types a null `value` is valid and stores a null element; for the others it
    // is an error.
    if (array->vt == VT_BSTR || array->vt == VT_DISPATCH || array->vt == VT_UNKNOWN)
        source = &value;
    else if (!value)
        return win::E_INVALIDARG;
    alignas(VARIANT) unsigned char copy[sizeof(VARIANT)];
    // The copy is made before the old element is released: a failure leaves the array unchanged,
    // and storing an element's own value back does not free it too early.
    const HRESULT hr = copyElement(array->vt, source, copy);
    if (win::FAILED(hr)) return hr;
    void* element = elementAt(array, offset);
    releaseElement(array->vt, element);
    // Moves ownership from the buffer to the slot, so the buffer must not be released afterwards.
    std::memcpy(element, copy, array->cbElements);
    return win::S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data)
{
    if (!array || !data) return win::E_INVALIDARG;
    // Until the matching SafeArrayUnaccessData, this lock makes SafeArrayDestroy refuse, which
    // keeps the returned pointer valid.
    ++array->cLocks;
    *data = array->pvData;
    return win::S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array)
{
    return SafeArrayUnlock(array);
}

HRESULT SafeArrayLock(SAFEARRAY* array)
{
    if (!array) return win::E_INVALIDARG;
    ++array->cLocks;
    return win::S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array)
{
    if (!array) return win::E_INVALIDARG;
    // An unlock without a matching lock is reported and does not take the count below zero.
    if (array->cLocks == 0) return win::E_UNEXPECTED;
    --array->cLocks;
    return win::S_OK;
}

} // namespace com
