// The security requests of the logon session: security and supervisor groups, their
// members, and supervisor assignments.
#include "qvlink/core/session/CQuivClient.h"

#include "qvlink/core/records/CQuivSecurityGroupInfo.h"
#include "qvlink/core/records/CQuivSupervisorGroupInfo.h"
#include "qvlink/core/session/CatalogueReplies.h"
#include "qvlink/core/session/PagedWalk.h"
#include "qvlink/core/session/SecurityRequests.h"

namespace qvlink {

using namespace securityop;

// Walks a list of named groups page by page; both group types share it because each is built from
// a name and a description and gives its Name(). The string start is the state of the walk: fetch
// sends it, advance moves it and atStart compares with it. The lambdas hold it by reference, so
// the walk has to finish inside this call, as it does.
template <class Info>
std::optional<std::vector<Info>>
CQuivClient::GroupWalk(std::uint8_t opcode, std::string_view startName, std::int32_t direction,
                       std::int32_t order, std::int32_t maximum)
{
    std::string start(startName);
    // The order is not sent to the server: the request carries the direction alone, and the walk
    // is told only whether the two differ. Direction 1 with order 1 gives false, 1 with 0 gives
    // true.
    auto walk = pagedWalk<Info>(PageForm::Records, kGroupPage, maximum, direction != order);
    // An empty optional means the page failed, for want of a reply or because it could not be
    // read. A page without entries is an empty vector instead, and the two must stay apart.
    walk.fetch = [&](std::int32_t count) -> std::optional<std::vector<Info>> {
        const auto data = CatalogueReply(opcode, groupList(start, direction, count));
        if (!data) return std::nullopt;
        const auto entries = readGroupArrays(*data, count);
        if (!entries) return std::nullopt;
        std::vector<Info> page;
        page.reserve(entries->size());
        for (const GroupEntry& e : *entries)
            page.emplace_back(e.name, e.description);
        return page;
    };
    walk.advance = [&](const Info& last) { start = last.Name(); };
    walk.atStart = [&](const Info& entry) { return entry.Name() == start; };
    return walkPages(walk);
}

// The same walk for plain user ids under one owner. The owner stays a view that is read again for
// each page, so the text behind it must live until the call returns; the start id is copied
// because it moves.
std::optional<std::vector<std::string>>
CQuivClient::UserIdWalk(std::uint8_t opcode, std::string_view owner, std::string_view startUserId,
                        std::int32_t direction, std::int32_t order, std::int32_t maximum)
{
    std::string start(startUserId);
    auto walk = pagedWalk<std::string>(PageForm::Records, kMemberPage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) -> std::optional<std::vector<std::string>> {
        const auto reply = CatalogueReply(opcode, memberList(owner, start, direction, count));
        if (!reply) return std::nullopt;
        // Ids are records of 9 bytes from offset 6, so the third begins at 24. Trimming is off:
        // blanks before the first NUL stay, and the next start is the text as the server gave it.
        return readNameList(*reply, 9, count, false);
    };
    walk.advance = [&](const std::string& last) { start = last; };
    walk.atStart = [&](const std::string& entry) { return entry == start; };
    return walkPages(walk);
}

std::optional<std::vector<CQuivSecurityGroupInfo>>
CQuivClient::RetrieveSecurityGroups(std::string_view startName, std::int32_t direction,
                                    std::int32_t order, std::int32_t maximum)
{
    return GroupWalk<CQuivSecurityGroupInfo>(kSecurityGroups, startName, direction, order, maximum);
}

std::optional<std::vector<CQuivSupervisorGroupInfo>>
CQuivClient::RetrieveSupervisorGroups(std::string_view startName, std::int32_t direction,
                                      std::int32_t order, std::int32_t maximum)
{
    return GroupWalk<CQuivSupervisorGroupInfo>(kSupervisorGroups, startName, direction, order,
                                               maximum);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveSecurityGroupMembers(std::string_view group, std::string_view startUserId,
                                          std::int32_t direction, std::int32_t order,
                                          std::int32_t maximum)
{
    return UserIdWalk(kSecurityGroupMembers, group, startUserId, direction, order, maximum);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveSupervisorGroupMembers(std::string_view group, std::string_view startUserId,
                                            std::int32_t direction, std::int32_t order,
                                            std::int32_t maximum)
{
    return UserIdWalk(kSupervisorGroupMembers, group, startUserId, direction, order, maximum);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveSupervisedUsers(std::string_view supervisor, std::string_view startUserId,
                                     std::int32_t direction, std::int32_t order,
                                     std::int32_t maximum)
{
    // The supervisor takes the place that the group has in the two member requests; the reply is
    // read as user ids either way.
    return UserIdWalk(kSupervisedUsers, supervisor, startUserId, direction, order, maximum);
}

int CQuivClient::UpdateSecurityGroup(const char* name, const char* description,
                                     const std::vector<std::string>* members)
{
    // A null pointer ends the call with 0 before anything is sent. An empty member list is not
    // null and goes on to the server.
    if (name == nullptr || description == nullptr || members == nullptr) return 0;
    return Accepted(kUpdateSecurityGroup, groupUpdate(name, description, *members));
}

int CQuivClient::UpdateSupervisorGroup(const char* name, const char* description,
                                       const std::vector<std::string>* members)
{
    if (name == nullptr || description == nullptr || members == nullptr) return 0;
    return Accepted(kUpdateSupervisorGroup, groupUpdate(name, description, *members));
}

int CQuivClient::DeleteSecurityGroup(std::string_view name)
{
    return Accepted(kDeleteSecurityGroup, groupName(name));
}

int CQuivClient::DeleteSupervisorGroup(std::string_view name)
{
    return Accepted(kDeleteSupervisorGroup, groupName(name));
}

int CQuivClient::AssignSupervisor(std::string_view supervisor, std::string_view userId)
{
    // Both arguments are of one type, so a swapped pair still compiles; the supervisor comes first
    // here and in UnassignSupervisor.
    return Accepted(kAssignSupervisor, supervisorPair(supervisor, userId));
}

int CQuivClient::UnassignSupervisor(std::string_view supervisor, std::string_view userId)
{
    return Accepted(kUnassignSupervisor, supervisorPair(supervisor, userId));
}

} // namespace qvlink
