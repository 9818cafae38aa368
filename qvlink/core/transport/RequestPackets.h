#pragma once
// The request packets as they go on the wire.
//
// Logon connection: IPC_RQ_PACKET32, the opcode, the payload length as a signed 32-bit
// value (not aligned) and the payload: 5 + n bytes.
// Report connection: IPC_RQ_PACKET, a fixed block of 7531 bytes whose byte 0 is the
// opcode; every byte a request does not name is zero.
// The cancel packet is an IPC_RQ_PACKET with opcode 12, on both kinds of connection.
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

// Opcodes the transport itself sends, on either kind of connection.
namespace transportop {
inline constexpr std::uint8_t kCancel = 12;
} // namespace transportop

class IPC_RQ_PACKET32 {
public:
    static constexpr std::size_t kHeaderSize = 5;

    IPC_RQ_PACKET32(std::uint8_t opcode, std::string_view payload);

    std::uint8_t Opcode() const { return static_cast<std::uint8_t>(bytes_[0]); }
    // The whole packet as sent.
    std::string_view Bytes() const { return bytes_; }
    std::size_t Length() const { return bytes_.size(); }

private:
    std::string bytes_;
};

class IPC_RQ_PACKET {
public:
    static constexpr std::size_t kSize = 7531;

    explicit IPC_RQ_PACKET(std::uint8_t opcode);

    // Fields at their offsets from the start of the packet (the opcode is byte 0).
    WireWriter& Fields() { return fields_; }
    std::uint8_t Opcode() const { return static_cast<std::uint8_t>(fields_.data()[0]); }
    // The packet as sent, or nothing when a field was written past its end: such a
    // request does not fit the packet and is never sent.
    [[nodiscard]] std::optional<std::string_view> Bytes() const;

    // 7531 bytes: 12, then zeros.
    static const IPC_RQ_PACKET& Cancel();

private:
    WireWriter fields_;
};

} // namespace qvlink
