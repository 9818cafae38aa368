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

std::string_view PageArena::keep(std::string_view text)
{
    if (blocks_.empty() || last_ - used_ < text.size()) {
        const bool small = blocks_.empty() && text.size() <= kFirstBlock;
        const std::size_t size = small ? kFirstBlock : (text.size() + kBlock - 1) / kBlock * kBlock;
        auto* block =
            static_cast<char*>(small ? std::malloc(size) : std::aligned_alloc(kBlock, size));
        if (block == nullptr) throw std::bad_alloc();
        blocks_.emplace_back(block);
        // Only a hint: without huge pages the block is taken 4 KiB at a time.
        [[maybe_unused]] const int advised = small ? 0 : ::madvise(block, size, MADV_HUGEPAGE);
        used_ = 0;
        last_ = size;
    }
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    kept_ += text.size();
    return {at, text.size()};
}

} // namespace testserver
