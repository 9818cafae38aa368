/*
 * Keeps one map entry per logon under a random client id. Ending a record only marks its entries,
 * so live() hides them while endedWith() can still give the status, until end() erases the entry.
 */
#include "testserver/Sessions.h"

#include <random>

namespace testserver {

std::uint32_t Sessions::begin(const std::string& userId, std::uint64_t record,
                              std::int32_t clientType)
{
    static std::random_device source;
    std::uint32_t id = 0;
    // Draws again on 0 or on an id still in the map, ended logons included, so no two entries
    // share an id.
    while (id == 0 || logons_.count(id) != 0)
        id = static_cast<std::uint32_t>(source());
    logons_.emplace(id, Logon{userId, record, clientType, std::nullopt});
    return id;
}

void Sessions::end(std::uint32_t clientId)
{
    logons_.erase(clientId);
}

void Sessions::endRecord(std::uint64_t record, std::uint16_t status)
{
    for (auto& [id, logon] : logons_)
        if (logon.record == record) logon.endedWith = status;
}

const Sessions::Logon* Sessions::live(std::uint32_t clientId) const
{
    const auto it = logons_.find(clientId);
    return it == logons_.end() || it->second.endedWith ? nullptr : &it->second;
}

std::optional<std::uint16_t> Sessions::endedWith(std::uint32_t clientId) const
{
    const auto it = logons_.find(clientId);
    return it == logons_.end() ? std::nullopt : it->second.endedWith;
}

bool Sessions::lanClient(std::uint32_t clientId) const
{
    const Logon* logon = live(clientId);
    return logon != nullptr && logon->clientType == 1;
}

} // namespace testserver
