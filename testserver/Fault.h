#pragma once
// Faults a test asks the server to commit on a coming request. Each fault is used once,
// by the n-th request after it was injected that matches its port and opcode (any when not
// given); n is 1 unless set. A request that reaches the n-th match of several faults at
// once commits the one injected first; the others stay due for the next match.
#include "testserver/Port.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace testserver {

enum class FaultKind {
    Status,      // answer with a final reply carrying `status`; the handler does not run
    Drop,        // close the connection without answering; the handler does not run
    ShortFrame,  // announce the whole first frame, send half of it, close the connection
    Delay,       // wait `delay` before answering
    Oversized,   // pad the first frame one byte past what the client's buffer takes
    SplitHeader, // send the first frame's header one byte at a time, with pauses
};

struct Fault {
    FaultKind kind = FaultKind::Status;
    std::optional<Port> port;
    std::optional<std::uint8_t> opcode;
    std::uint16_t status = 0;
    std::chrono::milliseconds delay{0};
    std::uint32_t nth = 1;

    static Fault of(FaultKind kind)
    {
        Fault f;
        f.kind = kind;
        return f;
    }
    static Fault answering(std::uint16_t status)
    {
        Fault f = of(FaultKind::Status);
        f.status = status;
        return f;
    }
    static Fault delayedBy(std::chrono::milliseconds delay)
    {
        Fault f = of(FaultKind::Delay);
        f.delay = delay;
        return f;
    }
    Fault& onOpcode(std::uint8_t op)
    {
        opcode = op;
        return *this;
    }
    Fault& onPort(Port p)
    {
        port = p;
        return *this;
    }
    // The matching requests before the n-th are served as usual.
    Fault& onNth(std::uint32_t n)
    {
        nth = n;
        return *this;
    }

    bool matches(Port p, std::uint8_t op) const
    {
        return (!port || *port == p) && (!opcode || *opcode == op);
    }
};

} // namespace testserver
