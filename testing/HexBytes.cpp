/*
 * Builds byte fixtures from hex text and integers and explains in hex where two buffers differ.
 * fromHex, le16, le32 and field produce the expected bytes, bytesEqual holds them against what a
 * test got, and expectPayloads does so for a table of cases. A mismatch is printed by dumpRange,
 * which hexDump also uses for a whole buffer. Nothing is kept between calls.
 */
#include "testing/HexBytes.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace qvtest {

namespace {

int nibble(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string dumpRange(std::string_view bytes, std::size_t from, std::size_t to)
{
    std::string out;
    char buf[24];
    // Rows start at multiples of 16 so that both dumps line up: a range of 38 to 118 prints the
    // rows at 32 to 112, each in full as far as the bytes go.
    for (std::size_t row = from - from % 16; row < std::min(to, bytes.size()); row += 16) {
        std::snprintf(buf, sizeof buf, "%06zx:", row);
        out += buf;
        for (std::size_t i = row; i < row + 16 && i < bytes.size(); ++i) {
            // Without the cast a byte of 0x80 or more could be sign-extended and print as
            // ffffff80.
            std::snprintf(buf, sizeof buf, " %02x", static_cast<unsigned char>(bytes[i]));
            out += buf;
        }
        out += '\n';
    }
    return out;
}

} // namespace

std::string fromHex(std::string_view hex)
{
    std::string out;
    // -1 means that no first digit is waiting. Blanks and comments leave it as it is, so "0 1"
    // still gives the one byte 01.
    int high = -1;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const char c = hex[i];
        if (c == '#') {
            while (i < hex.size() && hex[i] != '\n')
                ++i;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == ',') continue;
        const int n = nibble(c);
        if (n < 0) throw std::invalid_argument("fromHex: bad character");
        if (high < 0) {
            high = n;
        } else {
            out.push_back(static_cast<char>(high * 16 + n));
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("fromHex: odd number of digits");
    return out;
}

std::string hexDump(std::string_view bytes)
{
    return dumpRange(bytes, 0, bytes.size());
}

std::string le16(std::uint16_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string le32(std::uint32_t v)
{
    return le16(static_cast<std::uint16_t>(v & 0xFFFF)) + le16(static_cast<std::uint16_t>(v >> 16));
}

std::string field(std::string_view text, std::size_t width)
{
    // Longer text is cut, and text of exactly `width` bytes gets no zero after it.
    std::string out(text.substr(0, width));
    out.resize(width, '\0');
    return out;
}

::testing::AssertionResult bytesEqual(std::string_view expected, std::string_view actual)
{
    if (expected == actual) return ::testing::AssertionSuccess();
    // Where one buffer is the beginning of the other, this ends at the shorter one's length.
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const std::size_t from = at >= 32 ? at - 32 : 0;
    const std::size_t to = at + 48;
    char head[160];
    std::snprintf(head, sizeof head,
                  "byte buffers differ: expected %zu bytes, actual %zu bytes, first "
                  "difference at offset %zu (0x%zx)\n",
                  expected.size(), actual.size(), at, at);
    return ::testing::AssertionFailure() << head << "expected:\n"
                                         << dumpRange(expected, from, to) << "actual:\n"
                                         << dumpRange(actual, from, to);
}

void expectPayloads(const std::vector<PayloadCase>& cases)
{
    for (const PayloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused payload leaves the function here, so later cases go unchecked; differing bytes
        // are reported and the loop goes on.
        ASSERT_TRUE(c.actual.has_value());
        EXPECT_BYTES_EQ(c.expected, *c.actual);
    }
}

} // namespace qvtest
