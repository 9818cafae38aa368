/*
 * Lays out both kinds of request packet, with the opcode first in each.
 */
#include "qvlink/core/transport/RequestPackets.h"

namespace qvlink {

IPC_RQ_PACKET32::IPC_RQ_PACKET32(std::uint8_t opcode, std::string_view payload)
{
    WireWriter w(kHeaderSize);
    w.u8(0, opcode);
    // A 3-byte payload puts 3 in bytes 1 to 4 and makes a packet of 8.
    w.i32(1, static_cast<std::int32_t>(payload.size()));
    w.bytes(kHeaderSize, payload);
    bytes_ = w.take();
}

IPC_RQ_PACKET::IPC_RQ_PACKET(std::uint8_t opcode) : fields_(kSize)
{
    fields_.u8(0, opcode);
}

std::optional<std::string_view> IPC_RQ_PACKET::Bytes() const
{
    if (fields_.size() != kSize) return std::nullopt;
    return std::string_view(fields_.data());
}

const IPC_RQ_PACKET& IPC_RQ_PACKET::Cancel()
{
    // Built on the first call, then shared by every caller.
    static const IPC_RQ_PACKET packet(transportop::kCancel);
    return packet;
}

} // namespace qvlink
