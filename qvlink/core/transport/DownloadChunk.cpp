#include "qvlink/core/transport/DownloadChunk.h"

#include "qvlink/core/wire/WireReader.h"

namespace qvlink {

std::optional<DownloadChunk> parseDownloadChunk(std::string_view reply)
{
    WireReader r(reply);
    DownloadChunk chunk;
    chunk.first = r.u8(4) != 0;
    chunk.last = r.u8(5) != 0;
    // First and last chunks carry the total slot (meaningful on the first only) before
    // their length; the chunks between them do not.
    const bool wide = chunk.first || chunk.last;
    if (chunk.first) chunk.total = r.u32(6);
    const std::size_t lengthAt = wide ? 14 : 10;
    const std::uint32_t length = r.u32(lengthAt);
    chunk.data = r.bytes(lengthAt + 4, length);
    if (!r.ok()) return std::nullopt;
    return chunk;
}

} // namespace qvlink
