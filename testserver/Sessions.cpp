#include "testserver/Sessions.h"

#include <random>

namespace testserver {

std::uint32_t Sessions::begin(const std::string& userId)
{
    static std::random_device source;
    std::uint32_t id = 0;
    while (id == 0 || live_.count(id) != 0)
        id = static_cast<std::uint32_t>(source());
    live_.emplace(id, userId);
    return id;
}

void Sessions::end(std::uint32_t clientId)
{
    live_.erase(clientId);
}

const std::string* Sessions::user(std::uint32_t clientId) const
{
    const auto it = live_.find(clientId);
    return it == live_.end() ? nullptr : &it->second;
}

} // namespace testserver
