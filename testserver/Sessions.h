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
    // A new client id for the user.
    std::uint32_t begin(const std::string& userId);
    void end(std::uint32_t clientId);
    // The user of a live client id, or null.
    const std::string* user(std::uint32_t clientId) const;
    std::size_t size() const { return live_.size(); }

private:
    std::unordered_map<std::uint32_t, std::string> live_;
};

} // namespace testserver
