/*
 * Scrambles and descrambles short byte strings with five chained substitution tables whose offsets
 * change after each byte. A key sets the starting offsets; encoding runs a byte through the tables
 * in order, and decoding undoes this through inverted tables in reverse order. Both directions
 * advance the same positions, so an object must be given its key again before it can decode what
 * it has just encoded.
 */
#include "qvlink/core/report/RotorScrambler.h"

#include <random>

namespace qvlink {
namespace {

// Where each byte value stands in each table: decoding walks the tables backwards.
struct InverseTables {
    std::array<std::array<std::uint8_t, 256>, 5> at{};
    InverseTables()
    {
        // Inversion relies on each table being a permutation: a repeated value would overwrite one
        // slot and leave another at 0.
        for (std::size_t t = 0; t < 5; ++t)
            for (std::size_t i = 0; i < 256; ++i)
                at[t][kScramblerTables[t][i]] = static_cast<std::uint8_t>(i);
    }
};

const InverseTables& inverse()
{
    static const InverseTables tables;
    return tables;
}

} // namespace

CRotorScrambler::CRotorScrambler() : tables_(kScramblerTables) {}

int CRotorScrambler::SetKey(std::uint8_t k1, std::uint8_t k2, std::uint8_t k3, std::uint8_t k4,
                            std::uint8_t k5)
{
    const std::array<std::uint8_t, 5> key{k1, k2, k3, k4, k5};
    for (std::size_t i = 0; i < 5; ++i) {
        // Key bytes 0 to 254 stay as they are and 255 becomes 0, so 0 and 255 select the same
        // notch.
        notch_[i] = static_cast<std::uint8_t>(key[i] % 255);
        // Each rotor starts on its own notch, so rotor 0 needs 256 steps to return there and move
        // rotor 1.
        pos_[i] = inverse().at[i][notch_[i]];
    }
    return 0;
}

void CRotorScrambler::step()
{
    // An odometer counting down: rotor i+1 moves when rotor i comes round to its notch.
    for (std::size_t i = 0; i < 5; ++i) {
        // The byte wraps from 0 to 255, which keeps the table index in range.
        --pos_[i];
        if (tables_[i][pos_[i]] != notch_[i]) return;
    }
}

const std::uint8_t* CRotorScrambler::Encode(const std::uint8_t* data, std::size_t length)
{
    if (length > kMaxLength) return nullptr;
    for (std::size_t n = 0; n < length; ++n) {
        std::uint8_t x = data[n];
        for (std::size_t i = 0; i < 5; ++i)
            x = tables_[i][static_cast<std::uint8_t>(x + pos_[i])];
        encoded_[n] = x;
        step();
    }
    return encoded_.data();
}

const std::uint8_t* CRotorScrambler::Decode(const std::uint8_t* data, std::size_t length)
{
    if (length > kMaxLength) return nullptr;
    for (std::size_t n = 0; n < length; ++n) {
        std::uint8_t y = data[n];
        // Testing before the decrement visits 4 down to 0 without the unsigned index wrapping.
        for (std::size_t i = 5; i-- > 0;)
            y = static_cast<std::uint8_t>(inverse().at[i][y] - pos_[i]);
        decoded_[n] = y;
        step();
    }
    return decoded_.data();
}

CScrambleSession::CScrambleSession()
{
    // The key only has to differ between messages; it is drawn from the system's random
    // source rather than by reseeding the process-wide C generator with the clock.
    std::random_device source;
    // Drawn as int because the standard distribution does not accept 8-bit types.
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& k : key_)
        k = static_cast<std::uint8_t>(byte(source));
    SetKey(key_[0], key_[1], key_[2], key_[3], key_[4]);
}

std::string CScrambleSession::EncodeText(std::string_view text)
{
    if (text.size() > kMaxText) return {};
    // Rewinds the rotors, since the receiver starts each text from the key's positions.
    SetKey(key_[0], key_[1], key_[2], key_[3], key_[4]);
    const auto* out = Encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::string result(reinterpret_cast<const char*>(key_.data()), key_.size());
    result.append(reinterpret_cast<const char*>(out), text.size());
    return result;
}

std::string CScrambleSession::DecodeText(std::string_view scrambled)
{
    return decodeScrambledText(scrambled);
}

std::string decodeScrambledText(std::string_view scrambled)
{
    constexpr std::size_t keyLength = CScrambleSession::kKeyLength;
    // Accepts 5 to 100 bytes; exactly 5 is a key alone and yields an empty text.
    if (scrambled.size() < keyLength || scrambled.size() > keyLength + CScrambleSession::kMaxText)
        return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(scrambled.data());
    CRotorScrambler rotors;
    rotors.SetKey(bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]);
    const std::size_t length = scrambled.size() - keyLength;
    const auto* out = rotors.Decode(bytes + keyLength, length);
    return std::string(reinterpret_cast<const char*>(out), length);
}

} // namespace qvlink
