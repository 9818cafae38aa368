#include "testserver/RequestReading.h"

#include "qvlink/core/wire/WireReader.h"

#include <algorithm>
#include <string_view>

namespace testserver {

namespace {

// How far the room may run ahead of the bytes that came.
constexpr std::size_t kReceiveStep = 64 * 1024;

} // namespace

bool readRequest(win::Socket& socket, Port port, Request& request)
{
    request.port = port;
    if (request.packet.capacity() > kKeptRoom) std::string().swap(request.packet);
    // As few receives as the framing allows: the opcode and, on the logon port, the length
    // in one. The cancel packet is the fixed 7531-byte block on either port.
    const std::size_t total = qvlink::IPC_RQ_PACKET::kSize;
    const std::size_t head = port == Port::Logon ? 5 : total;
    request.packet.resize(head);
    if (!socket.receiveAll(request.packet.data(), head)) return false;
    request.opcode = static_cast<std::uint8_t>(request.packet[0]);
    if (port == Port::Report) return true;

    std::size_t rest = total - head;
    if (!request.isCancel()) {
        const std::int32_t n =
            qvlink::WireReader(std::string_view(request.packet).substr(1)).i32(0);
        if (n < 0 || static_cast<std::size_t>(n) > kMostHeld) return false;
        rest = static_cast<std::size_t>(n);
    }
    for (std::size_t have = 0; have < rest;) {
        const std::size_t step = std::min(kReceiveStep, rest - have);
        request.packet.resize(head + have + step);
        if (!socket.receiveAll(request.packet.data() + head + have, step)) return false;
        have += step;
    }
    return true;
}

} // namespace testserver
