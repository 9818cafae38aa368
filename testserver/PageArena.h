#pragma once
// Room for the pages a generator keeps. A page taken from the heap one by one costs the
// kernel a fault for every 4 KiB of it the first time it is written, as much as making the
// page; here pages are laid side by side in blocks, and a block past the first is taken in
// 2 MiB that the kernel may back with one huge page. The texts stay where they are until
// the arena goes.
//
// Every text is kept with a few bytes free in front of it, which its user may write: a
// reply's head written there leaves with the page as one span, by a plain send.
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace testserver {

class PageArena {
public:
    // Bytes free in front of every text kept.
    static constexpr std::size_t kRoomBefore = 16;

    // A copy of `text` in the arena, kRoomBefore bytes free in front of it.
    [[nodiscard]] std::span<char> keep(std::string_view text);
    // The bytes of text kept so far.
    [[nodiscard]] std::size_t size() const { return kept_; }

    // A first block that holds the few pages most versions are read for, from the heap.
    static constexpr std::size_t kFirstBlock = 256 * 1024;
    static constexpr std::size_t kBlock = 2 * 1024 * 1024;

private:
    struct Free {
        void operator()(char* block) const;
    };
    std::vector<std::unique_ptr<char[], Free>> blocks_;
    std::size_t used_ = 0; // of the last block
    std::size_t last_ = 0; // the last block's size
    std::size_t kept_ = 0;
};

} // namespace testserver
