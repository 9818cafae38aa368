#pragma once
// BSTR: a UTF-16 string allocated with its length in front, so it may hold NULs and
// knows its size. A null BSTR is a valid value distinct from the empty string; most
// readers treat both as "". Whoever receives a BSTR owns it and frees it.
#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace com {

// Copies up to the terminating NUL; a null text gives a null BSTR.
BSTR SysAllocString(LPCOLESTR text);
// `length` characters; a null text gives a zero-filled string of that length.
BSTR SysAllocStringLen(LPCOLESTR text, UINT length);
// `length` bytes (an odd count leaves half a character); a null text zero-fills.
BSTR SysAllocStringByteLen(const char* bytes, UINT length);
// Frees the string and allocates a copy of `text` in its place; false on failure.
bool SysReAllocString(BSTR* target, LPCOLESTR text);
void SysFreeString(BSTR text);
// Stores `text` in an [in, out] string slot: the string the slot held is freed first, as
// a by-reference string belongs to whoever holds the slot.
void SysReplaceString(BSTR* target, BSTR text);
// Length in characters and in bytes; 0 for a null BSTR.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

// An owning BSTR. Default-constructed it holds null, which differs from Bstr(u"").
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::u16string_view text);
    // A null text gives a null Bstr.
    explicit Bstr(LPCOLESTR text);
    Bstr(const Bstr& other);
    Bstr(Bstr&& other) noexcept : p_(other.detach()) {}
    Bstr& operator=(const Bstr& other);
    Bstr& operator=(Bstr&& other) noexcept;
    ~Bstr() { reset(); }

    // Windows-1252 text, as the libraries keep it.
    static Bstr fromAnsi(std::string_view ansi);
    static Bstr fromUtf8(std::string_view utf8);
    // Takes over a BSTR the caller owns.
    static Bstr adopt(BSTR text);
    // A copy of a BSTR the caller keeps (null stays null, embedded NULs survive).
    static Bstr copyOf(BSTR text);

    BSTR get() const { return p_; }
    // For out-parameters: frees the held string and hands out the slot.
    BSTR* out()
    {
        reset();
        return &p_;
    }
    // For [in, out] parameters: hands out the slot with the string still in it; the callee
    // reads it and replaces it with SysReplaceString.
    BSTR* inOut() { return &p_; }
    BSTR detach();
    void reset();

    bool isNull() const { return p_ == nullptr; }
    UINT length() const { return SysStringLen(p_); }
    std::u16string_view view() const { return {p_ ? p_ : u"", length()}; }
    std::u16string str() const { return std::u16string(view()); }
    std::string toAnsi() const;
    std::string toUtf8() const;

    friend bool operator==(const Bstr& a, const Bstr& b)
    {
        return a.isNull() == b.isNull() && a.view() == b.view();
    }

private:
    BSTR p_ = nullptr;
};

// The text of a BSTR the caller does not own (null reads as "").
inline std::u16string_view bstrView(BSTR text)
{
    return {text ? text : u"", SysStringLen(text)};
}

} // namespace com
