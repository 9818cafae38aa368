/*
 * Copies texts side by side into large blocks. A new block is added when the last has no room, and
 * earlier blocks stay put, so spans handed out remain valid.
 */
#include "testserver/PageArena.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace testserver {

void PageArena::Free::operator()(char* block) const
{
    std::free(block);
}

std::span<char> PageArena::keep(std::string_view text)
{
    const std::size_t need = kRoomBefore + text.size();
    if (blocks_.empty() || last_ - used_ < need) {
        const bool small = blocks_.empty() && need <= kFirstBlock;
        // aligned_alloc wants a multiple of the alignment, so a need one byte over 2 MiB takes 4
        // MiB.
        const std::size_t size = small ? kFirstBlock : (need + kBlock - 1) / kBlock * kBlock;
        auto* block =
            static_cast<char*>(small ? std::malloc(size) : std::aligned_alloc(kBlock, size));
        if (block == nullptr) throw std::bad_alloc();
        blocks_.emplace_back(block);
        // Only a hint: without huge pages the block is taken 4 KiB at a time.
        [[maybe_unused]] const int advised = small ? 0 : ::madvise(block, size, MADV_HUGEPAGE);
        // What was left of the previous block stays unused.
        used_ = 0;
        last_ = size;
    }
    char* at = blocks_.back().get() + used_ + kRoomBefore;
    std::memcpy(at, text.data(), text.size());
    used_ += need;
    kept_ += text.size();
    return {at, text.size()};
}

} // namespace testserver
