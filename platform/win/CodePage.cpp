/*
 * Converts text between Windows-1252, UTF-16 and UTF-8, and folds the case of Windows-1252 bytes.
 * UTF-16 is the hub: ANSI and UTF-8 reach each other through a temporary UTF-16 string. One table
 * covers the stretch where a byte and its unit can differ; it is indexed on the way to UTF-16 and
 * searched by value on the way back. The functions share no changing state. What has no
 * counterpart becomes a replacement, except in asciiToAnsi and utf16ToAnsiExact, which tell the
 * caller instead.
 */
#include "platform/win/CodePage.h"

#include <array>

namespace win {

namespace {

// 0x80..0x9F of Windows-1252; the undefined five keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// One byte's unit, inline where whole texts are converted.
constexpr char16_t unicodeOf(unsigned char byte)
{
    // The range test also keeps the index inside the 32 entries: 0x80 reads entry 0 (U+20AC), 0x9F
    // reads entry 31 (U+0178).
    return (byte >= 0x80 && byte <= 0x9F) ? kHigh[byte - 0x80] : char16_t(byte);
}

} // namespace

char16_t ansiToUnicode(unsigned char byte)
{
    return unicodeOf(byte);
}

char unicodeToAnsi(char16_t unit, char replacement)
{
    // Units 0x80..0x9F are left out because the table decides them: U+0081 is found there and
    // keeps its value, while U+0080 is not and gives the replacement.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    // The entry's position gives the byte back: U+20AC sits at 0 and returns 0x80. The table holds
    // no value twice, so the first match is the only one.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == unit) return static_cast<char>(0x80 + i);
    return replacement;
}

std::u16string ansiToUtf16(std::string_view ansi)
{
    // One byte makes exactly one unit, so this size is final and the overload below fills it
    // without growing it.
    std::u16string out(ansi.size(), u'\0');
    ansiToUtf16(ansi, out.data());
    return out;
}

void ansiToUtf16(std::string_view ansi, char16_t* out)
{
    // Every byte as its own unit first, then the few the code page maps elsewhere: text
    // that has none, as most has, is converted in one pass the compiler can widen.
    const auto* in = reinterpret_cast<const unsigned char*>(ansi.data());
    // The OR of all bytes reaches 0x80 as soon as one byte does, which spares the first loop a
    // branch per byte.
    unsigned char seen = 0;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        seen |= in[i];
        out[i] = in[i];
    }
    if (seen < 0x80) return;
    // Starts over from the input, not from `out`, so the two buffers must not overlap.
    for (std::size_t i = 0; i < ansi.size(); ++i)
        out[i] = unicodeOf(in[i]);
}

bool asciiToAnsi(std::u16string_view text, char* out)
{
    // The output is no alias of the text: without the promise the compiler checks each
    // store against the next loads and keeps the loop a unit at a time.
    const char16_t* __restrict in = text.data();
    char* __restrict to = out;
    char16_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        seen |= in[i];
        to[i] = static_cast<char>(in[i]);
    }
    // On false every unit has still been stored, cut to its low byte (U+20AC as 0xAC), so `out`
    // holds wrong text until it is rewritten.
    return seen < 0x80;
}

std::string utf16ToAnsi(std::u16string_view text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // A surrogate pair is one character with no byte of its own: one replacement.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        // For a pair, `u` is still the high surrogate, which has no byte, so the replacement goes
        // out once. A lone surrogate gives one too.
        out.push_back(unicodeToAnsi(u, replacement));
    }
    return out;
}

std::optional<std::string> utf16ToAnsiExact(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char16_t u : text) {
        // No character maps to NUL but NUL, so it can stand for "no byte".
        const char byte = unicodeToAnsi(u, '\0');
        // A real NUL in the text passes. Surrogates have no byte, so a character beyond U+FFFF
        // refuses the whole text.
        if (byte == '\0' && u != 0) return std::nullopt;
        out.push_back(byte);
    }
    return out;
}

std::string ansiToUtf8(std::string_view ansi)
{
    return utf16ToUtf8(ansiToUtf16(ansi));
}

std::string utf8ToAnsi(std::string_view utf8, char replacement)
{
    // Each U+FFFD that decoding puts in for malformed input has no byte either and ends as
    // `replacement`.
    return utf16ToAnsi(utf8ToUtf16(utf8), replacement);
}

std::u16string utf8ToUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        // Stays 1 unless a whole sequence proves valid, so after a bad lead byte decoding resumes
        // at the very next byte. A cut-off E2 82 therefore gives two U+FFFD.
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else {
            int extra = 0;
            char32_t min = 0;
            if ((c & 0xE0) == 0xC0) {
                extra = 1;
                cp = c & 0x1F;
                // The smallest code point that needs this length; anything below it is an overlong
                // form, such as C0 80 for NUL.
                min = 0x80;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
                cp = c & 0x0F;
                min = 0x800;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
                cp = c & 0x07;
                min = 0x10000;
            }
            // A stray continuation byte or an impossible lead leaves `extra` at 0 and fails here.
            // The bound makes sure that the last continuation byte, at i + extra, exists before
            // the loop reads it.
            bool ok = extra > 0 && i + static_cast<std::size_t>(extra) < s.size();
            for (int k = 1; ok && k <= extra; ++k) {
                const unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80)
                    ok = false;
                else
                    cp = (cp << 6) | (cc & 0x3F);
            }
            if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
            if (ok)
                len = static_cast<std::size_t>(extra) + 1;
            else
                cp = 0xFFFD;
        }
        i += len;
        if (cp >= 0x10000) {
            // The 20 bits left are split in two tens: U+1F600 becomes 0xF600, giving D83D and
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    // Only a first guess, since a unit can take up to three bytes; the string grows when needed.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Puts the pair's two tens of bits back together: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = U+1F600. The extra step of `i` uses up the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

// Upper/lower case pairs of Windows-1252 beyond ASCII.
unsigned char upperByte(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // 0xF7 is the division sign, no letter. 0xDF (ß) lies below the range and stays, having no
    // one-byte capital here.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    // Cannot follow the minus 32 rule, which would turn ÿ into 0xDF, the ß.
    case 0xFF: return 0x9F; // ÿ
    default: return c;
    }
}

unsigned char lowerByte(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    // The mirror of upperByte's range: 0xD7 is the multiplication sign, and 0xDF is left out
    // because ß is already small.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

} // namespace

std::string ansiToUpper(std::string_view ansi)
{
    std::string out(ansi);
    for (char& c : out)
        c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return out;
}

std::string ansiToLower(std::string_view ansi)
{
    std::string out(ansi);
    for (char& c : out)
        c = static_cast<char>(lowerByte(static_cast<unsigned char>(c)));
    return out;
}

bool ansiEqualNoCase(std::string_view a, std::string_view b)
{
    // Folding never changes the length, so texts of different sizes cannot match.
    if (a.size() != b.size()) return false;
    // Folds byte by byte without building strings, and agrees with comparing the two ansiToUpper
    // results. NUL bytes count like any other.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperByte(static_cast<unsigned char>(a[i])) !=
            upperByte(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace win
