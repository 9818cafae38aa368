/*
 * Grows a request buffer in whole steps and never shrinks it.
 */
#include "qvlink/core/wire/CheckBufSize.h"

namespace qvlink {

void CheckBufSize(std::vector<char>& buffer, std::size_t needed)
{
    const std::size_t capacity = buffer.size();
    if (needed <= capacity) return;
    const std::size_t missing = needed - capacity;
    // Rounds up: at 1000 bytes, needing 2001 misses 1001, so two steps give 3000.
    const std::size_t steps = (missing + kRequestBufferStep - 1) / kRequestBufferStep;
    buffer.resize(capacity + steps * kRequestBufferStep, '\0');
}

} // namespace qvlink
