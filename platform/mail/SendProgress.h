#pragma once
// What a send running on another thread tells the window that waits for it, and the user's
// Cancel it hands back: the bytes of the message gone so far, and whether to stop. A
// cancelled send ends as a whole: the server is left before the message's end, and it
// takes none of it.
#include <atomic>
#include <cstdint>

namespace mail {

struct SendProgress {
    std::atomic<std::int64_t> sent{0};
    std::atomic<bool> cancelled{false};
};

} // namespace mail
