// Command security on the logon port: the permission blocks kept per level, for local and
// remote clients. A retrieve answers from the most particular level that holds a block
// for the request's fields (a user on a profile, then the user's default, then the
// profile's default, then the general default) and names that level in the block's tail
// with the text the desktop shows it by; with none stored, the built-in general default
// allows every command. Only administrators may make these requests.
#include "testserver/AdministrationGuard.h"
#include "testserver/CatalogueHandlers.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/Families.h"
#include "testserver/SecurityCatalogue.h"
#include "testserver/Statuses.h"

#include <algorithm>

namespace testserver {

namespace cmdsecurityrq {

// The server's own numbers, written apart from the client's.
inline constexpr std::uint8_t kRetrieveUserProfile = 168;
inline constexpr std::uint8_t kRetrieveGeneral = 169;
inline constexpr std::uint8_t kRetrieveProfile = 170;
inline constexpr std::uint8_t kRetrieveUser = 171;
inline constexpr std::uint8_t kUpdateUserProfile = 172;
inline constexpr std::uint8_t kUpdateGeneral = 173;
inline constexpr std::uint8_t kUpdateProfile = 174;
inline constexpr std::uint8_t kUpdateUser = 175;
inline constexpr std::uint8_t kDeleteUser = 176;
inline constexpr std::uint8_t kDeleteProfile = 177;
inline constexpr std::uint8_t kDeleteUserProfile = 178;
inline constexpr std::uint8_t kRemoteUserProfile = 182;
inline constexpr std::uint8_t kRemoteGeneral = 183;
inline constexpr std::uint8_t kRemoteUser = 184;
inline constexpr std::uint8_t kRemoteProfile = 185;

namespace {

using cataloguerq::ok;
using cataloguerq::refuse;
using qvlink::WireReader;
using qvlink::WireWriter;

constexpr std::size_t kBlock = 148;
constexpr std::size_t kFields = 17;

struct Key {
    std::string user;
    std::string profile;
};

Key keyOf(WireReader& r)
{
    return {r.text(0, 9), r.text(9, 8)};
}

// The level a request names must have exactly the fields it fills.
bool fitsLevel(const Key& k, bool user, bool profile)
{
    return k.user.empty() != user && k.profile.empty() != profile;
}

constexpr const char* kGeneralActive = "GeneralActive";

const char* levelName(const CommandSecurity& c)
{
    if (!c.user.empty() && !c.profile.empty()) return "UserProfileActive";
    if (!c.profile.empty()) return "ProfileActive";
    if (!c.user.empty()) return "UserActive";
    return kGeneralActive;
}

CommandSecurity* find(RequestContext& ctx, const std::string& user, const std::string& profile)
{
    auto& list = ctx.server.catalogue.security.commandSecurity;
    const auto at = std::find_if(list.begin(), list.end(), [&](const CommandSecurity& c) {
        return c.user == user && c.profile == profile;
    });
    return at == list.end() ? nullptr : &*at;
}

template <bool User, bool Profile, bool Remote> Reply retrieve(RequestContext& ctx, WireReader& r)
{
    const Key k = keyOf(r);
    if (!fitsLevel(k, User, Profile)) return refuse(ctx, status::Malformed);
    const CommandSecurity* found = nullptr;
    const std::pair<bool, bool> levels[] = {
        {true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& [u, p] : levels) {
        if ((u && !User) || (p && !Profile)) continue;
        found = find(ctx, u ? k.user : std::string(), p ? k.profile : std::string());
        if (found != nullptr) break;
    }
    WireWriter w(kBlock);
    for (std::size_t i = 0; i < 32; ++i)
        w.i32(4 * i,
              found == nullptr ? (i < 10 ? 1 : 0) : (Remote ? found->remote[i] : found->local[i]));
    w.text(128, 20, found == nullptr ? kGeneralActive : levelName(*found));
    return ok(ctx, w.data());
}

template <bool User, bool Profile> Reply update(RequestContext& ctx, WireReader& r)
{
    const Key k = keyOf(r);
    if (!fitsLevel(k, User, Profile)) return refuse(ctx, status::Malformed);
    // A block for a user or report profile the server does not hold would pass to whichever
    // is created later under that name.
    if ((User && ctx.server.catalogue.findUser(k.user) == nullptr) ||
        (Profile && findProfile(ctx.server.catalogue, k.profile) == nullptr))
        return refuse(ctx, status::NotFound);
    CommandSecurity* c = find(ctx, k.user, k.profile);
    if (c == nullptr)
        c = &ctx.server.catalogue.security.commandSecurity.emplace_back(
            CommandSecurity{k.user, k.profile, {}, {}});
    for (std::size_t i = 0; i < 32; ++i) {
        c->local[i] = r.i32(kFields + 4 * i);
        c->remote[i] = r.i32(kFields + kBlock + 4 * i);
    }
    return ok(ctx, {});
}

template <bool User, bool Profile> Reply remove(RequestContext& ctx, WireReader& r)
{
    const Key k = keyOf(r);
    if (!fitsLevel(k, User, Profile)) return refuse(ctx, status::Malformed);
    auto& list = ctx.server.catalogue.security.commandSecurity;
    const CommandSecurity* c = find(ctx, k.user, k.profile);
    if (c == nullptr) return refuse(ctx, status::NotFound);
    list.erase(list.begin() + (c - list.data()));
    return ok(ctx, {});
}

} // namespace

} // namespace cmdsecurityrq

void addCommandSecurityHandlers(HandlerTable& table)
{
    using namespace cmdsecurityrq;
    constexpr std::size_t kKeyed = kFields + kBlock, kUpdate = kFields + 2 * kBlock;
    static constexpr admin::Entry entries[] = {
        {kRetrieveUserProfile, kKeyed, &retrieve<true, true, false>},
        {kRetrieveGeneral, kKeyed, &retrieve<false, false, false>},
        {kRetrieveProfile, kKeyed, &retrieve<false, true, false>},
        {kRetrieveUser, kKeyed, &retrieve<true, false, false>},
        {kRemoteUserProfile, kKeyed, &retrieve<true, true, true>},
        {kRemoteGeneral, kKeyed, &retrieve<false, false, true>},
        {kRemoteProfile, kKeyed, &retrieve<false, true, true>},
        {kRemoteUser, kKeyed, &retrieve<true, false, true>},
        {kUpdateUserProfile, kUpdate, &update<true, true>},
        {kUpdateGeneral, kUpdate, &update<false, false>},
        {kUpdateProfile, kUpdate, &update<false, true>},
        {kUpdateUser, kUpdate, &update<true, false>},
        {kDeleteUser, kKeyed, &remove<true, false>},
        {kDeleteProfile, kKeyed, &remove<false, true>},
        {kDeleteUserProfile, kKeyed, &remove<true, true>},
    };
    admin::addEntries(table, entries);
}

} // namespace testserver
