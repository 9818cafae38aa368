#pragma once
// VARIANT: the self-describing value that crosses automation interfaces, with the
// types the system uses: EMPTY, NULL, I2, I4, INT, R8, BOOL, BSTR, DISPATCH, UNKNOWN,
// ERROR, arrays (VT_ARRAY | element type) and the by-reference forms (VT_BYREF | type),
// which point at storage the variant does not own.
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <cstdint>
#include <string_view>

namespace com {

struct IDispatch;
struct SAFEARRAY;

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_INT = 22,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        std::int16_t iVal;
        std::int32_t lVal;
        std::int32_t intVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        std::int16_t* piVal;
        std::int32_t* plVal;
        std::int32_t* pintVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
    };
};

using VARIANTARG = VARIANT;

// VariantChangeType flags.
constexpr WORD VARIANT_NOVALUEPROP = 0x01; // never ask an object for its value property
constexpr WORD VARIANT_ALPHABOOL = 0x02;   // booleans become "True" / "False", not "-1" / "0"

void VariantInit(VARIANT* v);
// Frees what the variant owns (string, reference, array) and leaves it VT_EMPTY.
// DISP_E_BADVARTYPE for a type this layer does not know; DISP_E_ARRAYISLOCKED for a
// locked array. By-reference variants own nothing.
HRESULT VariantClear(VARIANT* v);
// Clears `dest`, then copies: strings and arrays deeply, references with AddRef.
// By-reference variants are copied as references.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// As VariantCopy, but a by-reference source is copied as the value it points at.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);
// Converts `src` (dereferenced first) to `vt` into `dest`, which may be `src`. `dest` is
// changed only on success. Failures: DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW,
// DISP_E_BADVARTYPE; an object's value property may fail with its own error.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, WORD flags, VARTYPE vt);

// True for the types listed above, their arrays and their by-reference forms.
bool isKnownVarType(VARTYPE vt);

// True for an optional argument the caller left out (VT_ERROR with DISP_E_PARAMNOTFOUND).
bool isMissing(const VARIANT& v);

// An owning VARIANT that clears itself. It is a VARIANT, so `&v` passes where a
// VARIANT* is expected. Copying a VARIANT of a type this layer does not know gives
// VT_ERROR holding the failure, as the collections store an element they cannot copy.
class Variant : public VARIANT {
public:
    Variant() { VariantInit(this); }
    Variant(std::int32_t value);
    Variant(std::int16_t value);
    Variant(double value);
    Variant(bool value);
    Variant(VARIANT_BOOL value);
    Variant(std::u16string_view text);
    // A null text gives VT_BSTR holding a null BSTR.
    Variant(const char16_t* text);
    Variant(const Bstr& text);
    Variant(Bstr&& text);
    Variant(IDispatch* object);
    Variant(IUnknown* object);
    Variant(const VARIANT& other);
    Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() { VariantClear(this); }

    static Variant null();
    static Variant error(SCODE code);
    // The value that stands for an omitted optional argument.
    static Variant missing() { return error(win::DISP_E_PARAMNOTFOUND); }
    // By-reference variants: the target must outlive the variant.
    static Variant byRef(VARIANT* target);
    static Variant byRef(std::int32_t* target);
    static Variant byRef(std::int16_t* target);
    static Variant byRef(double* target);
    static Variant byRef(VARIANT_BOOL* target);
    static Variant byRef(BSTR* target);
    static Variant byRef(IDispatch** target);
    static Variant byRef(IUnknown** target);
    // Takes over a VARIANT the caller owns; the source becomes VT_EMPTY.
    static Variant adopt(VARIANT& source);

    void clear() { VariantClear(this); }
    HRESULT changeType(VARTYPE type, WORD flags = 0)
    {
        return VariantChangeType(this, this, flags, type);
    }
    // Hands the value to a VARIANT the caller owns (cleared first); this becomes empty.
    HRESULT detach(VARIANT* dest);
    bool isMissing() const { return com::isMissing(*this); }
    VARTYPE type() const { return vt; }
};

} // namespace com
