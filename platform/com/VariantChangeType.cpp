// Automation's conversions between variant types: numbers <-> text, booleans as -1 / 0,
// objects through their value property. Numbers are read and written in the neutral
// (U.S. English) format whatever the process locale: a decimal point, no thousands
// separators, an optional exponent; only decimal digits are read.
#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace com {

namespace {

// An object's value property may itself be an object; this many hops end the chain.
constexpr int kMaxValueHops = 4;

// Other white space, such as a line break or a no-break space, is not trimmed and makes a number
// fail to parse.
bool isSpace(char16_t c)
{
    return c == ' ' || c == '\t';
}

std::u16string_view trim(std::u16string_view text)
{
    // The result is a view into the caller's text, not a copy; text made only of blanks ends up
    // empty.
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsNoCase(std::u16string_view text, std::string_view word)
{
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // Only `text` is folded, 'T' (84) becoming 't' (116), so `word` must be given in lower
        // case or it cannot match.
        if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
        if (c != static_cast<char16_t>(word[i])) return false;
    }
    return true;
}

// [sign] digits [. digits] [E [sign] digits], with at least one mantissa digit.
HRESULT parseNumber(std::u16string_view input, double& value)
{
    // Checks the grammar by hand while building a narrow copy for std::from_chars, which does not
    // read char16_t and would also accept words such as "inf" and "nan".
    const std::u16string_view text = trim(input);
    std::string ascii;
    std::size_t i = 0;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A plus sign is dropped because std::from_chars refuses a leading one.
        if (text[i] == '-') ascii += '-';
        ++i;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers, while
    // "." and empty text are not.
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        ascii += static_cast<char>(text[i]);
    if (i < text.size() && text[i] == '.') {
        ascii += '.';
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
            ascii += static_cast<char>(text[i]);
    }
    if (digits == 0) return win::DISP_E_TYPEMISMATCH;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ascii += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ascii += static_cast<char>(text[i]);
            ++i;
        }
        std::size_t exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits)
            ascii += static_cast<char>(text[i]);
        if (exponentDigits == 0) return win::DISP_E_TYPEMISMATCH;
    }
    // Leftover characters refuse the whole text: "1,234" stops at the comma and gives a type
    // mismatch, not 1.
    if (i != text.size()) return win::DISP_E_TYPEMISMATCH;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // std::from_chars reports too large and too small alike and leaves `value` unset, so the
    // exponent's sign decides: "1e400" overflows, "1e-400" becomes 0.
    if (error == std::errc::result_out_of_range) {
        if (!negativeExponent) return win::DISP_E_OVERFLOW;
        value = 0; // too small to represent
        return win::S_OK;
    }
    if (error != std::errc() || end != ascii.data() + ascii.size()) return win::DISP_E_TYPEMISMATCH;
    return win::S_OK;
}

std::u16string widen(std::string_view ascii)
{
    // Each char becomes one UTF-16 unit, which is right for ASCII input only.
    return std::u16string(ascii.begin(), ascii.end());
}

// Up to 15 significant digits; exponent form for very large or small magnitudes, with an
// upper-case "E" ("1E+20", "1.5E-07").
std::u16string formatDouble(double value)
{
    // Negative zero also compares equal to 0 and would otherwise be written as "-0".
    if (value == 0) return u"0";
    char buffer[64];
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is written as "0.3".
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, error == std::errc() ? end : buffer);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return widen(text);
}

// The numeric value of a scalar source, for the numeric and boolean targets.
HRESULT numberOf(const VARIANT& source, VARTYPE target, double& value)
{
    // VT_NULL, VT_ERROR, arrays and objects have no numeric value here and end in a type mismatch.
    switch (source.vt) {
    case VT_EMPTY: value = 0; return win::S_OK;
    case VT_I2: value = source.iVal; return win::S_OK;
    case VT_I4:
    case VT_INT: value = source.lVal; return win::S_OK;
    case VT_R8: value = source.dblVal; return win::S_OK;
    // Any nonzero stored boolean counts as true and yields -1, so true converted to VT_I4 is -1,
    // not 1.
    case VT_BOOL: value = source.boolVal != VARIANT_FALSE ? -1 : 0; return win::S_OK;
    case VT_BSTR: {
        const std::u16string_view text = trim(bstrView(source.bstrVal));
        // The words are understood only for a boolean target; "True" converted to VT_I4 goes on to
        // parseNumber and is a type mismatch.
        if (target == VT_BOOL && (equalsNoCase(text, "true") || equalsNoCase(text, "false"))) {
            value = equalsNoCase(text, "true") ? -1 : 0;
            return win::S_OK;
        }
        return parseNumber(text, value);
    }
    default: return win::DISP_E_TYPEMISMATCH;
    }
}

// Round half to even, as Automation rounds numbers into integers.
HRESULT toInteger(double value, double low, double high, std::int32_t& out)
{
    // NaN compares false with both limits, so it would pass the range check below and reach a cast
    // that is undefined for it.
    if (std::isnan(value)) return win::DISP_E_OVERFLOW;
    const double rounded = std::nearbyint(value); // the default mode rounds ties to even
    // The range is tested after rounding: for VT_I2, 32767.4 becomes 32767 and fits, while 32767.5
    // becomes 32768 and overflows. Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    if (rounded < low || rounded > high) return win::DISP_E_OVERFLOW;
    out = static_cast<std::int32_t>(rounded);
    return win::S_OK;
}

HRESULT toText(const VARIANT& source, WORD flags, Variant& out)
{
    switch (source.vt) {
    case VT_EMPTY: out = Variant(std::u16string_view()); return win::S_OK;
    case VT_I2: out = Variant(widen(std::to_string(source.iVal))); return win::S_OK;
    case VT_I4:
    case VT_INT: out = Variant(widen(std::to_string(source.lVal))); return win::S_OK;
    case VT_R8: out = Variant(formatDouble(source.dblVal)); return win::S_OK;
    case VT_BOOL: {
        const bool value = source.boolVal != VARIANT_FALSE;
        if (flags & VARIANT_ALPHABOOL)
            out = Variant(value ? u"True" : u"False");
        else
            out = Variant(value ? u"-1" : u"0");
        return win::S_OK;
    }
    default: return win::DISP_E_TYPEMISMATCH;
    }
}

HRESULT toObject(const VARIANT& source, VARTYPE target, Variant& out)
{
    // An empty source is allowed and gives a null reference of the target type, as does a null
    // object.
    if (source.vt != VT_EMPTY && source.vt != VT_DISPATCH && source.vt != VT_UNKNOWN)
        return win::DISP_E_TYPEMISMATCH;
    Variant result;
    result.vt = target;
    result.punkVal = nullptr;
    if (source.vt != VT_EMPTY && source.punkVal) {
        const IID& iid = target == VT_DISPATCH ? IID_IDispatch : IID_IUnknown;
        // QueryInterface writes into the slot shared by punkVal and pdispVal, and the reference it
        // returns is owned by `result`. Whatever error it reports becomes a type mismatch.
        if (win::FAILED(
                source.punkVal->QueryInterface(iid, reinterpret_cast<void**>(&result.punkVal))))
            return win::DISP_E_TYPEMISMATCH;
    }
    out = std::move(result);
    return win::S_OK;
}

HRESULT valueProperty(const VARIANT& source, Variant& value)
{
    if (!source.punkVal) return win::DISP_E_TYPEMISMATCH;
    ComPtr<IDispatch> object;
    if (win::FAILED(source.punkVal->QueryInterface(IID_IDispatch, object.outVoid())))
        return win::DISP_E_TYPEMISMATCH;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // The property is read with no arguments, and the object's own error code goes back to the
    // caller unchanged.
    return object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_NEUTRAL, DISPATCH_PROPERTYGET, &none,
                          &value, nullptr, nullptr);
}

HRESULT convert(const VARIANT& source, WORD flags, VARTYPE target, Variant& out, int hops)
{
    // Equal types are copied before any other rule applies, so this is the one way an array,
    // VT_NULL or VT_ERROR target can succeed.
    if (source.vt == target) return VariantCopy(&out, &source);
    if (target == VT_EMPTY) {
        out.clear();
        return win::S_OK;
    }
    // This must come before the value property step: an object asked for as another interface type
    // is queried for it, not replaced by its value.
    if (target == VT_DISPATCH || target == VT_UNKNOWN) return toObject(source, target, out);
    // With VARIANT_NOVALUEPROP an object falls through to the switch, where toText and numberOf
    // refuse it.
    if ((source.vt == VT_DISPATCH || source.vt == VT_UNKNOWN) && !(flags & VARIANT_NOVALUEPROP)) {
        // The count starts at 0, so four value properties may be read in a row; if the fourth
        // still yields an object, the conversion stops. This also ends a chain in which an object
        // returns itself.
        if (hops >= kMaxValueHops) return win::DISP_E_TYPEMISMATCH;
        Variant value;
        const HRESULT hr = valueProperty(source, value);
        if (win::FAILED(hr)) return hr;
        return convert(value, flags, target, out, hops + 1);
    }
    switch (target) {
    case VT_BSTR: return toText(source, flags, out);
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_R8:
    case VT_BOOL: {
        double number = 0;
        HRESULT hr = numberOf(source, target, number);
        if (win::FAILED(hr)) return hr;
        Variant result;
        result.vt = target;
        if (target == VT_R8) {
            // Infinity and NaN can come from a value with another tag only in principle; a VT_R8
            // source was already copied as it is above.
            if (!std::isfinite(number)) return win::DISP_E_OVERFLOW;
            result.dblVal = number;
        } else if (target == VT_BOOL) {
            // There is no rounding before the test, so 0.4 is true.
            result.boolVal = toVariantBool(number != 0);
        } else if (target == VT_I2) {
            // toInteger writes 32 bits, so the value goes through a temporary; the limits passed
            // in make the narrowing below lossless. 70000 gives DISP_E_OVERFLOW.
            std::int32_t value = 0;
            hr = toInteger(number, std::numeric_limits<std::int16_t>::min(),
                           std::numeric_limits<std::int16_t>::max(), value);
            if (win::FAILED(hr)) return hr;
            result.iVal = static_cast<std::int16_t>(value);
        } else {
            // lVal shares its storage with intVal, so one branch serves both VT_I4 and VT_INT.
            hr = toInteger(number, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max(), result.lVal);
            if (win::FAILED(hr)) return hr;
        }
        out = std::move(result);
        return win::S_OK;
    }
    default: // VT_NULL, VT_ERROR and arrays convert only from their own type
        return win::DISP_E_TYPEMISMATCH;
    }
}

} // namespace

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, WORD flags, VARTYPE vt)
{
    if (!dest || !src) return win::E_INVALIDARG;
    if ((vt & VT_BYREF) || !isKnownVarType(vt)) return win::DISP_E_BADVARTYPE;
    // Works on its own dereferenced copy, which is why `dest` may be the same variant as `src`.
    // For example, a reference to the string "12.5" becomes a VT_BSTR here, parses to 12.5 and is
    // stored as 12 for VT_I4.
    Variant source;
    HRESULT hr = VariantCopyInd(&source, src);
    if (win::FAILED(hr)) return hr;
    Variant result;
    hr = convert(source, flags, vt, result, 0);
    if (win::FAILED(hr)) return hr;
    // `dest` is cleared only once the result is ready; if it holds a locked array, the error is
    // returned and its value stays.
    hr = VariantClear(dest);
    if (win::FAILED(hr)) return hr;
    *dest = result;
    // `dest` now holds the same pointers, so `result` must be emptied or its destructor would free
    // them.
    VariantInit(&result);
    return win::S_OK;
}

} // namespace com
