#include "testserver/Sessions.h"

#include <random>

namespace testserver {

std::uint32_t Sessions::begin(const std::string& userId, std::int32_t clientType)
{
    static std::random_device source;
    std::uint32_t id = 0;
    while (id == 0 || live_.count(id) != 0)
        id = static_cast<std::uint32_t>(source());
    live_.emplace(id, Logon{userId, clientType});
    return id;
}

void Sessions::end(std::uint32_t clientId)
{
    live_.erase(clientId);
}

const std::string* Sessions::user(std::uint32_t clientId) const
{
    const auto it = live_.find(clientId);
    return it == live_.end() ? nullptr : &it->second.user;
}

bool Sessions::lanClient(std::uint32_t clientId) const
{
    const auto it = live_.find(clientId);
    return it != live_.end() && it->second.clientType == 1;
}

} // namespace testserver
