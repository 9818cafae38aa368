/*
 * Reads the header that opens reply data and reduces a finished transaction to one status.
 */
#include "qvlink/core/transport/ReplyPacket.h"

#include "qvlink/core/wire/WireWriter.h"

namespace qvlink {

Header Header::Decode(std::string_view replyData)
{
    // Kind 0 is not kFinalReply, so data too short for a header can never count as success.
    if (replyData.size() < kSize) return {};
    WireReader r(replyData);
    return Header{r.u8(0), r.u8(1), r.u16(2)};
}

std::string Header::Encode() const
{
    WireWriter w(kSize);
    w.u8(0, kind);
    w.u8(1, opcode);
    w.u16(2, status);
    return w.take();
}

bool SuccessfulReply(std::uint8_t opcode, const Header& header)
{
    return header.kind == kFinalReply && header.opcode == opcode && header.status == 0;
}

std::uint16_t ReplyStatus(std::uint8_t opcode, win::SocketStatus received,
                          const IPC_RS_PACKET& reply)
{
    if (!received || received.bytes() < Header::kSize) return kTransportFailureStatus;
    const Header header = reply.GetHeader();
    // A cancelled request, answered with opcode 12 instead of its own, therefore reports 3
    // whatever status the server sent.
    if (header.kind != kFinalReply || header.opcode != opcode) return kTransportFailureStatus;
    return header.status;
}

} // namespace qvlink
