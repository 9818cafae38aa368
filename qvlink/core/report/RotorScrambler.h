#pragma once
// The five-rotor byte scrambler that carries a PDF password from the server to the
// client. A scrambled text is its five key bytes followed by one scrambled byte per
// byte of plain text; both ends must use the same five tables (ScramblerTables.h).
#include "qvlink/core/report/ScramblerTables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

class CRotorScrambler {
public:
    static constexpr std::size_t kMaxLength = 2048;

    // Notches and positions mean nothing until a key is set.
    CRotorScrambler();
    virtual ~CRotorScrambler() = default;

    int SetKey(std::uint8_t k1, std::uint8_t k2, std::uint8_t k3, std::uint8_t k4, std::uint8_t k5);
    // Scramble / descramble `length` bytes into the object's own buffer and return it;
    // null when `length` exceeds kMaxLength. The result stays valid until the next call of
    // the same kind. The rotors advance with every byte.
    const std::uint8_t* Encode(const std::uint8_t* data, std::size_t length);
    const std::uint8_t* Decode(const std::uint8_t* data, std::size_t length);

private:
    void step();

    const ScramblerTable* tables_;
    std::array<std::uint8_t, 5> notch_{};
    std::array<std::uint8_t, 5> pos_{};
    std::array<std::uint8_t, kMaxLength> decoded_{};
    std::array<std::uint8_t, kMaxLength> encoded_{};
};

// One scrambling session: a random key of its own, carried in front of every text it
// scrambles.
class CScrambleSession : public CRotorScrambler {
public:
    static constexpr std::size_t kKeyLength = 5;
    static constexpr std::size_t kMaxText = 95;

    CScrambleSession();

    // The key bytes, then the scrambled text. A text longer than kMaxText is refused
    // with an empty result.
    std::string EncodeText(std::string_view text);
    // Takes the key from the first five bytes and descrambles the rest. A scrambled
    // text shorter than its key or longer than key plus kMaxText carries no password we
    // could have sent: the result is empty.
    std::string DecodeText(std::string_view scrambled);

private:
    std::array<std::uint8_t, kKeyLength> key_{};
};

// What DecodeText does, without a session: decoding takes its key from the text, so it
// needs no random key of its own (nor the random source, which may fail).
[[nodiscard]] std::string decodeScrambledText(std::string_view scrambled);

} // namespace qvlink
