/*
 * Allocates, measures and frees length-prefixed strings and wraps them in an owning class. Every
 * new string comes from allocateBytes, and SysFreeString steps back over the prefix to free the
 * whole block, so it must be given only null or a pointer that came from here. The plain functions
 * report a failed allocation as null or false, where Bstr throws std::bad_alloc.
 */
#include "platform/com/Bstr.h"

#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace com {

namespace {

// Layout: a 32-bit byte count, the characters, then a NUL character that is not
// counted. The BSTR points at the first character.
using Prefix = std::uint32_t;

// The characters are `bytes`, or zeros without them; or, when `zeroed` is false, left for the
// caller, who writes every one.
BSTR allocateBytes(const void* bytes, UINT byteLength, bool zeroed = true)
{
    // 4 + 2 + 1 = 7 bytes, so the largest accepted length is 4294967288 and the total still fits
    // in 32 bits.
    constexpr std::size_t overhead = sizeof(Prefix) + sizeof(OLECHAR) + 1;
    if (byteLength > std::numeric_limits<std::uint32_t>::max() - overhead) return nullptr;
    // Room for an odd byte count plus a whole terminating character.
    const std::size_t total = sizeof(Prefix) + byteLength + sizeof(OLECHAR) + 1;
    auto* block = static_cast<unsigned char*>(std::malloc(total));
    if (!block) return nullptr;
    const Prefix prefix = byteLength;
    std::memcpy(block, &prefix, sizeof prefix);
    unsigned char* data = block + sizeof(Prefix);
    if (bytes)
        std::memcpy(data, bytes, byteLength);
    else if (zeroed)
        std::memset(data, 0, byteLength);
    // Three zero bytes end an odd count properly: after 3 data bytes, bytes 3 to 5 are zero, so
    // the character at bytes 4 and 5 is a whole NUL.
    std::memset(data + byteLength, 0, sizeof(OLECHAR) + 1);
    return reinterpret_cast<BSTR>(data);
}

// `text` must not be null; the callers test for that.
Prefix prefixOf(BSTR text)
{
    Prefix prefix;
    std::memcpy(&prefix, reinterpret_cast<unsigned char*>(text) - sizeof(Prefix), sizeof prefix);
    return prefix;
}

} // namespace

BSTR SysAllocString(LPCOLESTR text)
{
    if (!text) return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<char16_t>::length(text)));
}

BSTR SysAllocStringLen(LPCOLESTR text, UINT length)
{
    // Keeps the multiplication below from wrapping round to a small allocation.
    if (length > std::numeric_limits<UINT>::max() / sizeof(OLECHAR)) return nullptr;
    return allocateBytes(text, static_cast<UINT>(length * sizeof(OLECHAR)));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT length)
{
    return allocateBytes(bytes, length);
}

bool SysReAllocString(BSTR* target, LPCOLESTR text)
{
    if (!target) return false;
    // Copied before the old string is freed, so `text` may point into that string, and a failure
    // leaves the target as it was.
    BSTR copy = SysAllocString(text);
    if (text && !copy) return false;
    SysFreeString(*target);
    *target = copy;
    return true;
}

void SysReplaceString(BSTR* target, BSTR text)
{
    if (!target) {
        // The function takes over `text` even without a slot to put it in.
        SysFreeString(text);
        return;
    }
    // Storing the string already held must not free it.
    if (*target != text) SysFreeString(*target);
    *target = text;
}

void SysFreeString(BSTR text)
{
    if (text) std::free(reinterpret_cast<unsigned char*>(text) - sizeof(Prefix));
}

UINT SysStringLen(BSTR text)
{
    // Half a character is not counted: 5 bytes give length 2.
    return text ? prefixOf(text) / sizeof(OLECHAR) : 0;
}

UINT SysStringByteLen(BSTR text)
{
    return text ? prefixOf(text) : 0;
}

Bstr::Bstr(std::u16string_view text)
    : p_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
{
    // An empty view still gets an allocated string, so null here can only mean failure.
    if (!p_) throw std::bad_alloc();
}

Bstr::Bstr(LPCOLESTR text) : p_(SysAllocString(text))
{
    if (text && !p_) throw std::bad_alloc();
}

Bstr::Bstr(const Bstr& other) : p_(copyOf(other.p_).detach()) {}

Bstr& Bstr::operator=(const Bstr& other)
{
    // The copy is complete before the old string goes, so a throw leaves this object unchanged.
    if (this != &other) *this = copyOf(other.p_);
    return *this;
}

Bstr& Bstr::operator=(Bstr&& other) noexcept
{
    // On self-assignment, reset would free the very string to be kept.
    if (this != &other) {
        reset();
        p_ = other.detach();
    }
    return *this;
}

Bstr Bstr::fromAnsi(std::string_view ansi)
{
    // Converted straight into the string's own memory: a page of text is one allocation.
    // Not zeroed first: the conversion writes every character.
    if (ansi.size() > std::numeric_limits<UINT>::max() / sizeof(OLECHAR)) throw std::bad_alloc();
    Bstr result =
        adopt(allocateBytes(nullptr, static_cast<UINT>(ansi.size() * sizeof(OLECHAR)), false));
    if (!result.get()) throw std::bad_alloc();
    // Needs exactly one character per byte; the terminator is already in place.
    win::ansiToUtf16(ansi, result.get());
    return result;
}

Bstr Bstr::fromUtf8(std::string_view utf8)
{
    return Bstr(win::utf8ToUtf16(utf8));
}

Bstr Bstr::adopt(BSTR text)
{
    Bstr result;
    result.p_ = text;
    return result;
}

Bstr Bstr::copyOf(BSTR text)
{
    if (!text) return Bstr();
    // Copied by byte length, which keeps an odd last byte that a character count would drop.
    BSTR copy = SysAllocStringByteLen(reinterpret_cast<const char*>(text), SysStringByteLen(text));
    if (!copy) throw std::bad_alloc();
    return adopt(copy);
}

BSTR Bstr::detach()
{
    return std::exchange(p_, nullptr);
}

void Bstr::reset()
{
    SysFreeString(std::exchange(p_, nullptr));
}

std::string Bstr::toAnsi() const
{
    return win::utf16ToAnsi(view());
}

std::string Bstr::toUtf8() const
{
    return win::utf16ToUtf8(view());
}

} // namespace com
