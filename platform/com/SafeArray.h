#pragma once
// One-dimensional SAFEARRAY: a counted block of elements of one VARTYPE with a lower
// bound. Element types: I2, I4, INT, R8, BOOL, ERROR, BSTR, VARIANT, DISPATCH, UNKNOWN.
// The array owns its elements (strings, references, variants) and frees them when
// destroyed. More than one dimension is not supported: creation refuses it.
#include "platform/com/Variant.h"

#include <memory>

namespace com {

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
    VARTYPE vt; // element type, kept with the descriptor
};

bool isArrayElementType(VARTYPE vt);

// Null when the type is not an element type, `dims` is not 1 or memory runs out.
// Elements start zeroed: 0, null strings, null references, VT_EMPTY variants.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count);
// DISP_E_ARRAYISLOCKED while data access or a lock is outstanding.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy);

UINT SafeArrayGetDim(const SAFEARRAY* array);
UINT SafeArrayGetElemsize(const SAFEARRAY* array);
HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* vt);
// `dim` counts from 1; DISP_E_BADINDEX for any other dimension. An empty array's upper
// bound is its lower bound minus one.
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* bound);

// `indices` points at one index. GetElement writes a copy the caller owns into `value`
// (a VARIANT destination is overwritten, not cleared); PutElement stores a copy of
// `value` in place of the old element, which it frees. As the platform does, `value` is
// the BSTR itself for VT_BSTR, the interface pointer itself for VT_DISPATCH / VT_UNKNOWN,
// and a pointer to the value for the other types. DISP_E_BADINDEX outside the bounds.
HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* indices, void* value);
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value);

// Direct access to the element block; each access locks the array until unaccessed.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);

struct SafeArrayDeleter {
    void operator()(SAFEARRAY* array) const { SafeArrayDestroy(array); }
};
// An owning array pointer for code that builds an array before handing it out.
using SafeArrayPtr = std::unique_ptr<SAFEARRAY, SafeArrayDeleter>;

} // namespace com
