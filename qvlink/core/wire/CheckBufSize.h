#pragma once
// Growth of the work buffer of a variable-length request: the buffer's size is its
// capacity, and it grows in whole steps of 1000 bytes, keeping what it held.
#include <cstddef>
#include <vector>

namespace qvlink {

inline constexpr std::size_t kRequestBufferStep = 1000;

// Makes `buffer` hold at least `needed` bytes: unchanged when it already does, otherwise
// its capacity grows by the missing bytes rounded up to a multiple of 1000, the new
// bytes zero.
void CheckBufSize(std::vector<char>& buffer, std::size_t needed);

} // namespace qvlink
