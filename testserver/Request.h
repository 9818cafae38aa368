#pragma once
// One request as the server received it.
//
// Logon port: the opcode, a signed 32-bit payload length and the payload.
// Report-server port: a fixed 7531-byte packet whose byte 0 is the opcode.
// fields() gives the bytes at the offsets the protocol's tables use: the payload on the
// logon port, the whole packet (opcode at 0) on the report-server port.
#include "testserver/Port.h"

#include "qvlink/core/transport/RequestPackets.h"
#include "qvlink/core/wire/WireReader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace testserver {

struct Request {
    Port port = Port::Logon;
    std::uint8_t opcode = 0;
    std::string packet; // as received, opcode first

    std::string_view fields() const
    {
        std::string_view all(packet);
        if (port == Port::Report || isCancel()) return all;
        return all.substr(std::min(all.size(), qvlink::IPC_RQ_PACKET32::kHeaderSize));
    }
    qvlink::WireReader reader() const { return qvlink::WireReader(fields()); }
    bool isCancel() const { return opcode == qvlink::transportop::kCancel; }
};

} // namespace testserver
