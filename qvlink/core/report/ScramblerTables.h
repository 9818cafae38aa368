#pragma once
// The rotor tables shared by the client's PDF password scrambler and the stand-in server.
#include <array>
#include <cstdint>

namespace qvlink {

// A permutation of the byte values 0 to 255.
using ScramblerTable = std::array<std::uint8_t, 256>;

// T1 to T5, in rotor order.
extern const ScramblerTable kScramblerTables[5];

} // namespace qvlink
