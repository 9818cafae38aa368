#pragma once
// Byte buffers in tests: written as hex text ("01 02 ff", spaces, newlines and '#'
// comments to the end of a line are ignored) and compared with a readable diff.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvtest {

// Throws std::invalid_argument on a stray character or an odd number of digits.
std::string fromHex(std::string_view hex);
// "01 02 ff ..." with 16 bytes a line and the offset in front.
std::string hexDump(std::string_view bytes);
// Little-endian encodings for building fixtures.
std::string le16(std::uint16_t v);
std::string le32(std::uint32_t v);
// Signed fields, in two's complement.
inline std::string i16(std::int16_t v)
{
    return le16(static_cast<std::uint16_t>(v));
}
inline std::string i32(std::int32_t v)
{
    return le32(static_cast<std::uint32_t>(v));
}
// `text` followed by zero bytes up to `width`.
std::string field(std::string_view text, std::size_t width);
inline std::string zeros(std::size_t n)
{
    return std::string(n, '\0');
}

// Equal, or a message with the sizes, the first differing offset and both dumps
// around it.
::testing::AssertionResult bytesEqual(std::string_view expected, std::string_view actual);

// A request's payload as built (nothing when it was refused) beside the bytes the layout
// asks for; expectPayloads checks that each was built and equals its bytes.
struct PayloadCase {
    const char* name;
    std::optional<std::string> actual;
    std::string expected;
};
void expectPayloads(const std::vector<PayloadCase>& cases);

} // namespace qvtest

#define EXPECT_BYTES_EQ(expected, actual) EXPECT_TRUE(::qvtest::bytesEqual((expected), (actual)))
#define ASSERT_BYTES_EQ(expected, actual) ASSERT_TRUE(::qvtest::bytesEqual((expected), (actual)))
