/*
 * Builds and checks frame headers; the reply data behind them is never interpreted.
 */
#include "qvlink/core/transport/ReplyFrame.h"

#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <limits>

namespace qvlink {

std::optional<std::uint32_t> decodeFrameHeader(FrameForm form, std::string_view header)
{
    if (header.size() != frameHeaderSize(form)) return std::nullopt;
    WireReader r(header);
    if (r.u16(0) != kFrameMarker) return std::nullopt;
    // The length is returned as announced, not compared with any buffer limit.
    return form == FrameForm::Short ? r.u16(2) : r.u32(2);
}

std::string encodeFrameHeader(FrameForm form, std::uint32_t length)
{
    // Without this check the cast below would announce 65536 as 0.
    if (form == FrameForm::Short && length > std::numeric_limits<std::uint16_t>::max()) return {};
    WireWriter w(frameHeaderSize(form));
    w.u16(0, kFrameMarker);
    if (form == FrameForm::Short)
        w.u16(2, static_cast<std::uint16_t>(length));
    else
        w.u32(2, length);
    return w.take();
}

std::string encodeFrame(FrameForm form, std::string_view data)
{
    // Tested before the cast, which would turn 2^32 + 5 into 5.
    if (data.size() > std::numeric_limits<std::uint32_t>::max()) return {};
    std::string frame = encodeFrameHeader(form, static_cast<std::uint32_t>(data.size()));
    // An empty header means the length was refused; empty data still gives a frame, of the header
    // alone.
    if (frame.empty()) return {};
    frame.append(data);
    return frame;
}

} // namespace qvlink
