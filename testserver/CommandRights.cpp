/*
 * Picks one block of command values for a user and profile, and answers single-command checks from
 * it. Two lists are searched with one running best rank, so a more particular matching entry
 * replaces the whole answer; blocks are never merged.
 */
#include "testserver/CommandRights.h"

#include "testserver/Catalogue.h"

#include <algorithm>

namespace testserver {

namespace {

constexpr std::size_t kAllowedByDefault = 10;

// The rank of a level: a user on a profile, the user, the profile, everyone.
int rank(std::string_view user, std::string_view profile)
{
    // A user outweighs a profile: both give 3, a user alone 2, a profile alone 1, neither 0.
    return (user.empty() ? 0 : 2) + (profile.empty() ? 0 : 1);
}

} // namespace

std::array<std::int32_t, kCommandValues> commandRights(const Catalogue& catalogue,
                                                       std::string_view user,
                                                       std::string_view profile, bool lanClient)
{
    std::array<std::int32_t, kCommandValues> out{};
    int best = -1;
    for (const CommandSecurity& c : catalogue.security.commandSecurity) {
        if ((!c.user.empty() && c.user != user) || (!c.profile.empty() && c.profile != profile))
            continue;
        if (const int r = rank(c.user, c.profile); r > best) {
            best = r;
            out = {};
            const auto& values = lanClient ? c.local : c.remote;
            std::copy(values.begin(), values.end(), out.begin());
        }
    }
    for (const ReportRights& r : catalogue.reportContent.rights) {
        if ((!r.user.empty() && r.user != user) || (!r.profile.empty() && r.profile != profile))
            continue;
        // best carries over from the first list, so at equal rank the entry found there stays.
        if (const int level = rank(r.user, r.profile); level > best) {
            best = level;
            out = lanClient ? r.lan : r.remote;
        }
    }
    // A matching block of zeros still leaves best at 0 or more, so these defaults apply only when
    // nothing matched.
    if (best < 0)
        for (std::size_t i = 0; i < kAllowedByDefault; ++i)
            out[i] = 1;
    return out;
}

bool commandAllowed(const Catalogue& catalogue, std::string_view user, std::string_view profile,
                    bool lanClient, Command command)
{
    return commandRights(catalogue, user, profile, lanClient)[static_cast<std::size_t>(command)] !=
           0;
}

} // namespace testserver
