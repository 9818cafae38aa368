#pragma once
// What the server keeps for one connection. The logon (on the logon port) is common to
// every family; anything else a family needs per connection (the open report, current
// page, index cursors, list positions) lives in a state object of its own type, made on
// first use:
//
//   auto& cursor = ctx.connection.get<IndexCursor>();
#include "testserver/Port.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace testserver {

class ConnectionState {
public:
    explicit ConnectionState(Port port) : port_(port) {}

    Port port() const { return port_; }

    // The logon made on this connection: its client id and user id. On the report-server
    // port, the logon the open report was opened under and its user.
    std::optional<std::uint32_t> clientId;
    std::string userId;
    bool loggedOn() const { return clientId.has_value(); }

    // Ends the connection's logon (or, on the report-server port, the user's open report):
    // nothing made for it stays.
    void endLogon()
    {
        clientId.reset();
        userId.clear();
        extensions_.clear();
    }

    template <class T> T& get()
    {
        const std::type_index type(typeid(T));
        for (const auto& [held, state] : extensions_)
            if (held == type) return *static_cast<T*>(state.get());
        extensions_.emplace_back(type, std::make_shared<T>());
        return *static_cast<T*>(extensions_.back().second.get());
    }

private:
    Port port_;
    // A connection holds a few kinds of state at most, asked for on every request: a look
    // along them costs less than hashing the type's name.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;
};

} // namespace testserver
