#pragma once
// The live logons: a random, non-zero client id for each, held while the logon
// connection that made it stays open. Report connections are served only for a client id
// found here.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace testserver {

class Sessions {
public:
    // A new client id for the user, logged on as a client of the type its logon gave.
    std::uint32_t begin(const std::string& userId, std::int32_t clientType = 1);
    void end(std::uint32_t clientId);
    // The user of a live client id, or null.
    const std::string* user(std::uint32_t clientId) const;
    // Whether the logon was made as a local-network client (type 1). Type 0 is sent both by
    // a plain logon and by a web client, which this server cannot tell apart: it counts as
    // remote, the stricter of the two.
    bool lanClient(std::uint32_t clientId) const;
    std::size_t size() const { return live_.size(); }

private:
    struct Logon {
        std::string user;
        std::int32_t clientType = 1;
    };
    std::unordered_map<std::uint32_t, Logon> live_;
};

} // namespace testserver
