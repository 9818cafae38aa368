/*
 * Checks that a scrambled password packed between two markers in front of a file name comes back
 * out byte for byte, and that a field without both markers in place yields none. The first test
 * searches for a key giving an awkward scrambled form, builds and pads the field, then unscrambles
 * what it extracts; the second feeds hand-written fields straight to the extractor.
 */
#include "qvlink/core/report/PdfPasswordField.h"
#include "qvlink/core/report/RotorScrambler.h"

#include "testing/HexBytes.h"

#include <gtest/gtest.h>

namespace {

using namespace qvlink;

// A key whose scrambled password holds a NUL byte: the field must not be read as a
// C string.
std::string scrambledWithNul(const std::string& password)
{
    for (int k = 0; k < 256 * 256; ++k) {
        CRotorScrambler r;
        const std::uint8_t key[5] = {static_cast<std::uint8_t>(k),
                                     static_cast<std::uint8_t>(k >> 8), 7, 11, 13};
        r.SetKey(key[0], key[1], key[2], key[3], key[4]);
        const auto* out =
            r.Encode(reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
        const std::string body(reinterpret_cast<const char*>(out), password.size());
        const std::string scrambled = std::string(reinterpret_cast<const char*>(key), 5) + body;
        // A marker inside the scrambled bytes would end the password early on extraction, so keys
        // that produce one are passed over.
        if (body.find('\0') != std::string::npos &&
            scrambled.find(kPdfPasswordMarker) == std::string::npos)
            return scrambled;
    }
    return {};
}

TEST(PdfPasswordField, PasswordWithNulBytesInItsScrambledFormRoundTrips)
{
    const std::string password = "Secret-42";
    const std::string scrambled = scrambledWithNul(password);
    ASSERT_FALSE(scrambled.empty());
    std::string field = pdfNameFieldWithPassword(scrambled, "X.0000000012.pdf");
    field.resize(254, '\0');

    const auto found = scrambledPdfPassword(field);
    ASSERT_TRUE(found);
    EXPECT_BYTES_EQ(scrambled, *found);
    EXPECT_EQ(CScrambleSession().DecodeText(*found), password);
}

TEST(PdfPasswordField, MarkersDecideWhetherThereIsAPassword)
{
    EXPECT_FALSE(scrambledPdfPassword("X.0000000012.pdf"));
    // No closing marker: nothing we could trust as a password.
    EXPECT_FALSE(scrambledPdfPassword(std::string("##pw##abcde\0\0\0", 14)));
    // One space before the opening marker is enough: it must stand at the very start.
    EXPECT_FALSE(scrambledPdfPassword(" ##pw##abcde##pw##"));
    EXPECT_EQ(scrambledPdfPassword("##pw####pw##name"), "");
    // The first closing marker ends the password; the later one is left to the name.
    EXPECT_EQ(scrambledPdfPassword("##pw##12345##pw##name##pw##"), "12345");
}

} // namespace
