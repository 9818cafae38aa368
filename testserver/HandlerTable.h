#pragma once
// The table from (port, opcode) to the handler that serves it. Each request family fills
// it from its own file (Families.h); tests may add or replace handlers of their own.
#include "testserver/ConnectionState.h"
#include "testserver/Port.h"
#include "testserver/Reply.h"
#include "testserver/Request.h"
#include "testserver/ServerState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace testserver {

struct RequestContext {
    const Request& request;
    ConnectionState& connection;
    ServerState& server;
};

using Handler = std::function<Reply(RequestContext&)>;

// What a handler may do to the catalogue. The server keeps some lists ready between
// requests and forgets them after every handler that may change it, so a handler is
// marked Reads only once it is known to leave the catalogue alone.
enum class Access { Changes, Reads };

struct HandlerEntry {
    Handler handler;
    Access access = Access::Changes;
};

class HandlerTable {
public:
    // Replaces a handler already held for the same port and opcode (and its mark).
    void add(Port port, std::uint8_t opcode, Handler handler, Access access = Access::Changes);
    // Both ports.
    void addBoth(std::uint8_t opcode, const Handler& handler, Access access = Access::Changes);
    const Handler* find(Port port, std::uint8_t opcode) const;
    // The handler with its mark.
    const HandlerEntry* entry(Port port, std::uint8_t opcode) const;

private:
    static std::size_t slot(Port port, std::uint8_t opcode)
    {
        return (port == Port::Logon ? 0 : 256) + opcode;
    }
    // By port and opcode, every one of them: each request looks its handler up here. An
    // entry without a handler serves nothing.
    std::array<HandlerEntry, 2 * 256> handlers_;
};

} // namespace testserver
