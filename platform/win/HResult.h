/*
 * Result codes are signed 32-bit numbers whose top bit marks failure, so a test of the sign is
 * enough to tell success from failure. The failure constants are written as unsigned bit patterns
 * and turned into that signed form at compile time. HRESULT_FROM_WIN32 builds the same layout from
 * a plain Win32 code.
 */
#pragma once
// HRESULT values with the numbers the platform defines, so that codes that cross
// automation boundaries or end up in messages keep their familiar values.
#include "platform/win/Types.h"

namespace win {

using HRESULT = std::int32_t;

constexpr bool SUCCEEDED(HRESULT hr)
{
    // S_FALSE is 1 and so counts as success; comparing with S_OK instead would treat it as a
    // failure.
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

constexpr HRESULT hresultFromBits(std::uint32_t bits)
{
    // The cast keeps the bits: 0x80004005 is too large for a positive HRESULT and becomes
    // -2147467259.
    return static_cast<HRESULT>(bits);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_UNEXPECTED = hresultFromBits(0x8000FFFFu);
constexpr HRESULT E_NOTIMPL = hresultFromBits(0x80004001u);
// The constants with high half 0x8007 equal what HRESULT_FROM_WIN32 gives for their low word: 14
// (0x0E) yields this one, 87 (0x57) yields E_INVALIDARG.
constexpr HRESULT E_OUTOFMEMORY = hresultFromBits(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = hresultFromBits(0x80070057u);
constexpr HRESULT E_NOINTERFACE = hresultFromBits(0x80004002u);
constexpr HRESULT E_POINTER = hresultFromBits(0x80004003u);
constexpr HRESULT E_HANDLE = hresultFromBits(0x80070006u);
constexpr HRESULT E_ABORT = hresultFromBits(0x80004004u);
constexpr HRESULT E_FAIL = hresultFromBits(0x80004005u);
constexpr HRESULT E_ACCESSDENIED = hresultFromBits(0x80070005u);

// The codes of this group share the high half 0x8002 and differ only in the low word.
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = hresultFromBits(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = hresultFromBits(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = hresultFromBits(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = hresultFromBits(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = hresultFromBits(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = hresultFromBits(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = hresultFromBits(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = hresultFromBits(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = hresultFromBits(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = hresultFromBits(0x8002000Bu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = hresultFromBits(0x8002000Du);
constexpr HRESULT DISP_E_BADPARAMCOUNT = hresultFromBits(0x8002000Eu);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = hresultFromBits(0x8002000Fu);

constexpr HRESULT CLASS_E_NOAGGREGATION = hresultFromBits(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hresultFromBits(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = hresultFromBits(0x80040154u);
constexpr HRESULT REGDB_E_READREGDB = hresultFromBits(0x80040150u);
constexpr HRESULT REGDB_E_WRITEREGDB = hresultFromBits(0x80040151u);
constexpr HRESULT SELFREG_E_CLASS = hresultFromBits(0x80040201u);
constexpr HRESULT CO_E_CLASSSTRING = hresultFromBits(0x800401F3u);
constexpr HRESULT CO_E_DLLNOTFOUND = hresultFromBits(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = hresultFromBits(0x800401F9u);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = hresultFromBits(0x8002802Bu);

// HRESULT_FROM_WIN32: facility 7 with the Win32 code in the low word; 0 stays S_OK.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD code)
{
    // A code with the top bit set is negative here and passes unchanged, so converting twice does
    // no harm: 2 becomes 0x80070002 and then stays so. For a positive code only the low 16 bits
    // survive.
    return static_cast<std::int32_t>(code) <= 0
               ? static_cast<HRESULT>(code)
               : hresultFromBits((code & 0x0000FFFFu) | (7u << 16) | 0x80000000u);
}

} // namespace win
