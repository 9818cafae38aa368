/*
 * Turns a tree of registry keys into line-based UTF-8 text and reads that text back. Writing walks
 * the tree depth first and gives a bracketed full path per key, followed by its value lines;
 * reading goes line by line, a header choosing the key that the value lines after it are added to.
 * Both directions share one table of data forms, so an encoder and its decoder must stay exact
 * inverses, or a load and save would alter a value. Names and strings are ANSI in memory and
 * become UTF-8 on the way out. The first bad line makes the whole parse fail.
 */
#include "platform/win/HiveText.h"

#include "platform/win/CodePage.h"
#include "platform/win/Errors.h"
#include "platform/win/Registry.h"

#include <algorithm>
#include <cstdio>

namespace win {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// ---- Text pieces ----

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

void skipBlanks(std::string_view& s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
}

// Leaves `s` untouched when the prefix is missing, so a caller can go on to try something else at
// the same place.
bool consume(std::string_view& s, std::string_view prefix)
{
    if (!s.starts_with(prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// UTF-8 of the file -> ANSI, refusing what Windows-1252 cannot hold instead of
// replacing it: a replaced character would be written back changed.
bool utf8ToAnsiExact(std::string_view utf8, std::string& out)
{
    // Appends to `out`, which may hold part of the text when this fails. NUL serves as the
    // replacement character, so a NUL result for any other unit means that the unit has no ANSI
    // byte; a real NUL in the text passes.
    for (const char16_t unit : utf8ToUtf16(utf8)) {
        const char byte = unicodeToAnsi(unit, '\0');
        if (byte == '\0' && unit != 0) return false;
        out.push_back(byte);
    }
    return true;
}

void appendHexByte(std::string& out, unsigned char b)
{
    out.push_back(kHexDigits[b >> 4]);
    out.push_back(kHexDigits[b & 0xF]);
}

// Copies runs of plain characters through ansiToUtf8 and breaks a run only where a byte needs an
// escape. Control bytes without a short escape become two hex digits: the bytes 'a', 0x01, 'b' are
// written as "a\x01b". A NUL inside a string is kept in the same way, as \x00.
void appendQuoted(std::string& out, std::string_view ansi)
{
    out.push_back('"');
    std::size_t plain = 0; // start of the run of characters that need no escape
    auto flush = [&](std::size_t end) { out += ansiToUtf8(ansi.substr(plain, end - plain)); };
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const auto b = static_cast<unsigned char>(ansi[i]);
        const char* escape = b == '\\'   ? "\\\\"
                             : b == '"'  ? "\\\""
                             : b == '\n' ? "\\n"
                             : b == '\r' ? "\\r"
                             : b == '\t' ? "\\t"
                                         : nullptr;
        if (!escape && b >= 0x20 && b != 0x7F) continue;
        flush(i);
        plain = i + 1;
        if (escape) {
            out += escape;
        } else {
            out += "\\x";
            appendHexByte(out, b);
        }
    }
    flush(ansi.size());
    out.push_back('"');
}

// Takes the quoted string off the front of `s` and leaves what follows the closing quote for the
// caller. On failure `s` and `ansi` may be half changed, so the line has to be given up.
bool readQuoted(std::string_view& s, std::string& ansi)
{
    if (!consume(s, "\"")) return false;
    ansi.clear();
    std::size_t plain = 0;
    auto flush = [&](std::size_t end) {
        return utf8ToAnsiExact(s.substr(plain, end - plain), ansi);
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escaped quote never gets here: the escape branch below steps over the character after
        // the backslash.
        if (s[i] == '"') {
            if (!flush(i)) return false;
            s.remove_prefix(i + 1);
            return true;
        }
        if (s[i] != '\\') continue;
        // The run before the backslash is converted first to keep the bytes in order. A backslash
        // as the last character has nothing to escape and fails.
        if (!flush(i) || i + 1 >= s.size()) return false;
        const char e = s[++i];
        if (e == 'x') {
            // Exactly two digits belong to the escape, so "\x412" is the byte 0x41 followed by the
            // character '2'.
            const int hi = i + 1 < s.size() ? hexValue(s[i + 1]) : -1;
            const int lo = i + 2 < s.size() ? hexValue(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            ansi.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            // The two strings are matched by position: 'n' is at index 2 of kFrom, and index 2 of
            // kTo is the line feed. A new escape needs an entry at the same place in both, and one
            // in appendQuoted.
            static constexpr std::string_view kFrom = "\\\"nrt", kTo = "\\\"\n\r\t";
            const std::size_t k = kFrom.find(e);
            if (k == std::string_view::npos) return false;
            ansi.push_back(kTo[k]);
        }
        // `i` is on the last character of the escape here, so the next plain run starts one
        // further on.
        plain = i + 1;
    }
    return false; // no closing quote
}

// "01,02,ff" (blanks allowed around the commas); nothing is the empty list.
bool readHexList(std::string_view& s, std::string& data)
{
    data.clear();
    skipBlanks(s);
    if (s.empty()) return true;
    for (;;) {
        // Also reached after a comma, so a trailing one as in "01," fails. Text after the last
        // pair that is not a comma is left for the caller to judge.
        if (s.size() < 2 || hexValue(s[0]) < 0 || hexValue(s[1]) < 0) return false;
        data.push_back(static_cast<char>(hexValue(s[0]) * 16 + hexValue(s[1])));
        s.remove_prefix(2);
        skipBlanks(s);
        if (!consume(s, ",")) return true;
        skipBlanks(s);
    }
}

void appendHexList(std::string& out, std::string_view data)
{
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i) out.push_back(',');
        appendHexByte(out, static_cast<unsigned char>(data[i]));
    }
}

// 1 to 8 hex digits.
bool readHexNumber(std::string_view& s, DWORD& value)
{
    value = 0;
    std::size_t n = 0;
    // Goes on to a ninth digit so that a number too long is noticed and refused, rather than cut
    // to its first eight digits.
    for (; n < s.size() && n < 9 && hexValue(s[n]) >= 0; ++n)
        value = value * 16 + DWORD(hexValue(s[n]));
    s.remove_prefix(n);
    return n >= 1 && n <= 8;
}

// ---- The data forms of a value line ----

// A multi-string list as the registry keeps it: each string with its NUL, then one
// more NUL ("\0" alone for no strings). Empty strings inside cannot be shown as a list.
bool splitMulti(std::string_view data, std::vector<std::string_view>& items)
{
    // For "a\0b\0\0" the last NUL is dropped, then "a" and "b" are split off with their own NULs.
    // "a\0" fails: without the closing NUL, "a" has no end of its own. The items are views into
    // `data` and live no longer than it does.
    items.clear();
    if (data.empty() || data.back() != '\0') return false;
    data.remove_suffix(1);
    while (!data.empty()) {
        const std::size_t end = data.find('\0');
        if (end == 0 || end == std::string_view::npos) return false;
        items.push_back(data.substr(0, end));
        data.remove_prefix(end + 1);
    }
    return true;
}

bool isTerminatedString(std::string_view data)
{
    return !data.empty() && data.back() == '\0';
}

bool encodeString(DWORD, std::string_view data, std::string& out)
{
    // The decoder adds the NUL by itself, so data without one would come back a byte longer.
    // Refusing it here sends the value to the hex(N) form.
    if (!isTerminatedString(data)) return false;
    appendQuoted(out, data.substr(0, data.size() - 1));
    return true;
}

bool decodeString(std::string_view& s, DWORD&, std::string& data)
{
    if (!readQuoted(s, data)) return false;
    data.push_back('\0');
    return true;
}

bool encodeMulti(DWORD, std::string_view data, std::string& out)
{
    std::vector<std::string_view> items;
    if (!splitMulti(data, items)) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(',');
        appendQuoted(out, items[i]);
    }
    return true;
}

bool decodeMulti(std::string_view& s, DWORD&, std::string& data)
{
    data.clear();
    std::string item;
    skipBlanks(s);
    while (!s.empty() && s.front() == '"') {
        if (!readQuoted(s, item)) return false;
        data += item;
        data.push_back('\0');
        skipBlanks(s);
        if (!consume(s, ",")) break;
        skipBlanks(s);
        // A comma promises another string, so a list that ends in one is refused.
        if (s.empty() || s.front() != '"') return false;
    }
    data.push_back('\0');
    return true;
}

// The bytes are kept lowest first and shown as a number, highest first: 2a 00 00 00 is written as
// 0000002a, and decodeDword turns it round again.
bool encodeDword(DWORD, std::string_view data, std::string& out)
{
    if (data.size() != 4) return false;
    for (std::size_t i = 4; i-- > 0;)
        appendHexByte(out, static_cast<unsigned char>(data[i]));
    return true;
}

bool decodeDword(std::string_view& s, DWORD&, std::string& data)
{
    // Written with all eight digits, and read only so: a file cut inside the number would
    // otherwise read as a smaller one, which the next save would keep for good.
    constexpr std::size_t kDwordDigits = 8;
    DWORD v = 0;
    const std::size_t before = s.size();
    if (!readHexNumber(s, v) || before - s.size() != kDwordDigits) return false;
    data.clear();
    for (int i = 0; i < 4; ++i)
        data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return true;
}

bool encodeBinary(DWORD, std::string_view data, std::string& out)
{
    appendHexList(out, data);
    return true;
}

bool decodeBinary(std::string_view& s, DWORD&, std::string& data)
{
    return readHexList(s, data);
}

bool encodeTyped(DWORD type, std::string_view data, std::string& out)
{
    char buf[16];
    // At most eight digits, "):" and the NUL make 11 characters, which fit the buffer. The opening
    // "hex(" comes from the table's prefix.
    std::snprintf(buf, sizeof buf, "%x):", static_cast<unsigned>(type));
    out += buf;
    appendHexList(out, data);
    return true;
}

bool decodeTyped(std::string_view& s, DWORD& type, std::string& data)
{
    return readHexNumber(s, type) && consume(s, "):") && readHexList(s, data);
}

// An encoder appends to `out` and returns false when its form cannot show the bytes, perhaps after
// writing part of them. A decoder advances `text` past what it read; `type` arrives set from the
// table, and decodeTyped alone replaces it.
struct DataForm {
    std::string_view prefix;
    bool anyType; // the fallback that shows any type and any bytes
    DWORD type;
    bool (*encode)(DWORD type, std::string_view data, std::string& out);
    bool (*decode)(std::string_view& text, DWORD& type, std::string& data);
};

// Parsing tries the prefixes in this order, so the empty one of REG_SZ comes last.
constexpr DataForm kForms[] = {
    {"expand:", false, REG_EXPAND_SZ, encodeString, decodeString},
    {"multi:", false, REG_MULTI_SZ, encodeMulti, decodeMulti},
    {"dword:", false, REG_DWORD, encodeDword, decodeDword},
    {"hex:", false, REG_BINARY, encodeBinary, decodeBinary},
    {"hex(", true, 0, encodeTyped, decodeTyped},
    {"", false, REG_SZ, encodeString, decodeString},
};

void appendValue(std::string& out, const HiveValue& value)
{
    if (value.name.empty())
        out.push_back('@');
    else
        appendQuoted(out, value.name);
    out.push_back('=');
    // The readable form of the value's type when it shows the bytes exactly, else hex(N).
    const auto fits = [&](const DataForm& form, std::string& data) {
        return (form.anyType || form.type == value.type) &&
               form.encode(value.type, value.data, data);
    };
    // Two passes are needed because "hex(" stands before the REG_SZ entry: in a single pass every
    // plain string would be written as hex. A REG_DWORD of three bytes 01 02 03 is refused by
    // encodeDword in the first pass and becomes hex(4):01,02,03 in the second, which accepts any
    // value.
    for (const bool fallback : {false, true}) {
        for (const DataForm& form : kForms) {
            // Made anew for each form, so that what a refusing encoder left behind does not reach
            // the file.
            std::string data;
            if (form.anyType != fallback || !fits(form, data)) continue;
            out += form.prefix;
            out += data;
            out.push_back('\n');
            return;
        }
    }
}

void appendKey(std::string& out, const HiveKey& key, const std::string& path, bool isRoot)
{
    // A key below the root gets its header even without values, since the header is the one trace
    // of an empty key. The root is left out unless it has values.
    if (!isRoot || !key.values.empty()) {
        if (!out.empty()) out.push_back('\n');
        out += '[' + ansiToUtf8(path) + "]\n";
        for (const HiveValue& value : key.values)
            appendValue(out, value);
    }
    for (const HiveKey& sub : key.subKeys)
        appendKey(out, sub, path.empty() ? sub.name : path + '\\' + sub.name, false);
}

bool parseHeader(std::string_view line, HiveKey& root, HiveKey*& current)
{
    if (line.size() < 2 || line.back() != ']') return false;
    std::string ansi;
    KeyPath path;
    // Only the last bracket is taken off, so a name may itself contain ']': "[a]b]" names the key
    // "a]b".
    return utf8ToAnsiExact(line.substr(1, line.size() - 2), ansi) &&
           splitKeyPath(ansi, path) == ERROR_SUCCESS && !ansi.ends_with('\\') &&
           createKey(root, path, current) == ERROR_SUCCESS;
}

bool parseValueLine(std::string_view line, HiveKey& key)
{
    HiveValue value;
    if (!consume(line, "@") && !readQuoted(line, value.name)) return false;
    // A name given twice under one key makes the file corrupt; neither value is preferred.
    if (!isValidValueName(value.name) || key.findValue(value.name)) return false;
    skipBlanks(line);
    if (!consume(line, "=")) return false;
    skipBlanks(line);
    // The last prefix is empty and matches any text, so a form is always found and `form` can be
    // dereferenced. That entry has to stay in the table, and stay last.
    const auto form = std::find_if(std::begin(kForms), std::end(kForms),
                                   [&](const DataForm& f) { return line.starts_with(f.prefix); });
    line.remove_prefix(form->prefix.size());
    value.type = form->type;
    // Anything but blanks after the data spoils the line, as in "a"="b" c.
    if (!form->decode(line, value.type, value.data) || !trimmed(line).empty()) return false;
    key.values.push_back(std::move(value));
    return true;
}

} // namespace

std::string serialiseHive(const HiveKey& root)
{
    std::string out;
    appendKey(out, root, std::string(), true);
    return out;
}

LONG parseHive(std::string_view text, HiveKey& root, std::size_t* errorLine)
{
    root = HiveKey{};
    consume(text, "\xEF\xBB\xBF"); // a byte-order mark left by an editor
    HiveKey* current = nullptr;
    std::size_t lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline; `end` is then the text's size, and removing one more
        // character would run past the end.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Must come before trimming, which knows only blanks and tabs: a carriage return left in
        // place would hide the closing bracket or count as text after the data.
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = trimmed(line);
        // Skipped lines still count in `lineNo`, so the number reported matches the one an editor
        // shows. Comment lines are not stored, and the next save drops them.
        if (line.empty() || line.front() == ';') continue;
        // A value line before the first header has no key to go to and is refused.
        const bool ok = line.front() == '[' ? parseHeader(line, root, current)
                                            : current && parseValueLine(line, *current);
        if (!ok) {
            if (errorLine) *errorLine = lineNo;
            // Empties the tree again, so a caller that overlooks the error does not see the part
            // read before the bad line.
            root = HiveKey{};
            return ERROR_REGISTRY_CORRUPT;
        }
    }
    return ERROR_SUCCESS;
}

} // namespace win
