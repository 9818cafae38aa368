/*
 * Checks the rotor scrambler and the text session built on it, from the substitution tables up to
 * whole scrambled texts. A scrambler takes five key bytes, and its rotors keep their place between
 * calls, so each comparison depends on setting the key again at the right moment. Results come
 * back as pointers, null on refusal, and are copied into strings before the scrambler is used
 * again.
 */
#include "qvlink/core/report/RotorScrambler.h"

#include "testing/HexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using qvlink::CRotorScrambler;
using qvlink::CScrambleSession;

// The length is passed on because scrambled bytes may include zeros.
std::string asString(const std::uint8_t* p, std::size_t n)
{
    return std::string(reinterpret_cast<const char*>(p), n);
}

TEST(RotorScrambler, TablesArePermutations)
{
    for (const auto& table : qvlink::kScramblerTables) {
        // A count of exactly one for each of the 256 byte values means none is doubled or left
        // out; otherwise the substitution could not be undone.
        std::vector<int> seen(256, 0);
        for (auto b : table)
            ++seen[b];
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    }
}

// Expected bytes come from a separate implementation of the rotor algorithm over the
// same tables: they pin both the tables and the stepping that the server relies on.
TEST(RotorScrambler, EncodesKnownVectors)
{
    CRotorScrambler r;
    r.SetKey(0x01, 0x80, 0xff, 0x00, 0x37);
    const std::string plain("Secret\0pw", 9);
    const auto* out = r.Encode(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
    ASSERT_NE(out, nullptr);
    EXPECT_BYTES_EQ(qvtest::fromHex("13 79 99 55 99 55 60 d9 55"), asString(out, plain.size()));

    // 600 bytes carry the first rotor round once, so the second rotor has stepped.
    std::vector<std::uint8_t> data(600);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + 3);
    // The nine bytes above moved the rotors, so the key goes in again to start from the same
    // position.
    r.SetKey(0x01, 0x80, 0xff, 0x00, 0x37);
    out = r.Encode(data.data(), data.size());
    const std::string all = asString(out, data.size());
    EXPECT_BYTES_EQ(qvtest::fromHex("45 b1 27 51 4c 5a 47 24"), all.substr(0, 8));
    EXPECT_BYTES_EQ(qvtest::fromHex("ba c9 9f 5b 98 3b 11 93"), all.substr(250, 8));
    EXPECT_BYTES_EQ(qvtest::fromHex("a6 14 99 a7 29 53 49 2d"), all.substr(592, 8));
}

TEST(RotorScrambler, DecodeInvertsEncodeAcrossRotorCarries)
{
    std::vector<std::uint8_t> data(CRotorScrambler::kMaxLength);
    std::iota(data.begin(), data.end(), std::uint8_t{0});
    CRotorScrambler r;
    r.SetKey(200, 3, 77, 255, 9);
    const std::string encoded = asString(r.Encode(data.data(), data.size()), data.size());
    // Decoding has to start from the rotor positions where encoding started, not from where it
    // ended.
    r.SetKey(200, 3, 77, 255, 9);
    const auto* decoded =
        r.Decode(reinterpret_cast<const std::uint8_t*>(encoded.data()), encoded.size());
    EXPECT_EQ(asString(data.data(), data.size()), asString(decoded, data.size()));
}

TEST(RotorScrambler, RotorsAdvanceUntilTheKeyIsSetAgain)
{
    const std::uint8_t text[] = {'a', 'b', 'c'};
    CRotorScrambler r;
    r.SetKey(1, 2, 3, 4, 5);
    const std::string first = asString(r.Encode(text, 3), 3);
    const std::string second = asString(r.Encode(text, 3), 3);
    r.SetKey(1, 2, 3, 4, 5);
    const std::string third = asString(r.Encode(text, 3), 3);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, third);
}

TEST(RotorScrambler, KeyByte255ActsLikeZero)
{
    const std::uint8_t text[] = {'p', 'w', '1', '2'};
    CRotorScrambler a;
    CRotorScrambler b;
    // 255 stands in the first, third and fifth place, where the other key has 0; 10 and 20 are the
    // same in both.
    a.SetKey(255, 10, 255, 20, 255);
    b.SetKey(0, 10, 0, 20, 0);
    EXPECT_EQ(asString(a.Encode(text, 4), 4), asString(b.Encode(text, 4), 4));
}

TEST(RotorScrambler, RefusesMoreThan2048Bytes)
{
    std::vector<std::uint8_t> data(CRotorScrambler::kMaxLength + 1);
    CRotorScrambler r;
    r.SetKey(1, 1, 1, 1, 1);
    EXPECT_EQ(r.Encode(data.data(), data.size()), nullptr);
    EXPECT_EQ(r.Decode(data.data(), data.size()), nullptr);
}

TEST(ScrambleSession, TextRoundTripsWithAnyKey)
{
    const std::string texts[] = {"", "x", std::string("a\0b\0", 4), std::string(95, '\xff'),
                                 "Pass word 1"};
    for (int round = 0; round < 20; ++round) {
        CScrambleSession sender;
        for (const auto& t : texts) {
            const std::string scrambled = sender.EncodeText(t);
            // The result is five bytes longer than the text, so "x" gives 6. A receiver that has
            // seen nothing before can read it, even when the sender is already several texts on.
            ASSERT_EQ(scrambled.size(), t.size() + 5);
            CScrambleSession receiver;
            EXPECT_EQ(receiver.DecodeText(scrambled), t);
            // Decoding needs no session of its own.
            EXPECT_EQ(qvlink::decodeScrambledText(scrambled), t);
        }
    }
}

TEST(ScrambleSession, OutOfRangeLengthsGiveNothing)
{
    CScrambleSession s;
    EXPECT_EQ(s.EncodeText(std::string(96, 'a')), "");
    EXPECT_EQ(s.DecodeText("1234"), "");
    EXPECT_EQ(s.DecodeText(std::string(101, 'a')), "");
    // Five bytes leave a text of length 0, so empty is the decoded text here. 100 bytes are the
    // most accepted and leave 95.
    EXPECT_EQ(s.DecodeText("12345"), "");
    EXPECT_EQ(s.DecodeText(std::string(100, 'a')).size(), 95u);
    EXPECT_EQ(qvlink::decodeScrambledText("1234"), "");
    EXPECT_EQ(qvlink::decodeScrambledText(std::string(101, 'a')), "");
}

} // namespace
