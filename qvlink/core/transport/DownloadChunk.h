#pragma once
// One reply of a file or script download, as the server frames it with the 32-bit
// length: flags, the announced total on the first chunk, and this chunk's data.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

struct DownloadChunk {
    bool first = false;
    bool last = false;
    std::uint32_t total = 0; // announced on the first chunk only
    std::string_view data;   // points into the reply it was parsed from
};

// Offsets count from the start of the reply data (the Header). Nothing when the chunk
// is too short for its fields or its length runs past the bytes received.
[[nodiscard]] std::optional<DownloadChunk> parseDownloadChunk(std::string_view reply);

// Receives the next reply of a running download into `reply`; false when the receive
// fails.
using NextDownloadReply = std::function<bool(std::string& reply)>;

} // namespace qvlink
