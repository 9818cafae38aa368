// Command security of the logon session: retrieve, update and delete at each level.
#include "qvlink/core/session/CQuivClient.h"

#include "qvlink/core/session/CommandSecurityRequests.h"
#include "qvlink/core/wire/WireReader.h"

namespace qvlink {

using namespace cmdsecurityop;

// Reads, writes and deletes command permissions for four scopes: the general default, a user, a
// report profile, or a user together with a profile. The public methods are thin. Each picks an
// opcode and leaves the name its scope lacks empty, then hands over to one of three shared
// helpers. Retrieval leaves its values in security_, and an update takes no permissions as
// arguments but sends what the session holds at that moment. So security_ must hold the intended
// values before an update, and any retrieval in between, a remote one included, replaces them.
int CQuivClient::RetrieveCmdSecurity(std::string_view userId, std::string_view profile,
                                     std::string& level, std::uint8_t opcode)
{
    const auto reply = CatalogueReply(opcode, cmdSecurityKey(userId, profile));
    if (!reply) return 0;
    WireReader r(*reply);
    // The size is checked before the loop, so a short reply is refused with security_ and level
    // untouched.
    if (!r.has(4, kBlockSize)) return 0;
    // The whole block, the level's text included, as the 37 values the session keeps.
    std::array<std::int32_t, kSecurityValues> values{};
    // The values lie back to back after the first four bytes: value 0 is at offset 4, value 1 at 8
    // and value 36 at 148.
    for (std::size_t i = 0; i < kSecurityValues; ++i)
        values[i] = r.i32(4 + 4 * i);
    // These bytes lie inside the block just read as integers, so the level is kept twice: raw in
    // the values and as text for the caller.
    std::string text = r.text(4 + kLevelTextAt, kLevelTextWidth);
    if (!r.ok()) return 0;
    // Nothing is stored until all reads have succeeded; a failure above keeps the previous
    // permissions and the caller's level.
    security_ = values;
    level = std::move(text);
    return 1;
}

int CQuivClient::UpdateCmdSecurity(std::string_view userId, std::string_view profile,
                                   std::uint8_t opcode)
{
    Permissions local{}, remote{};
    // Only the leading kPermissions values are sent; whatever follows them in security_, such as
    // the level's text, stays behind.
    std::copy_n(security_.begin(), kPermissions, local.begin());
    std::copy_n(remoteSecurity_.begin(), kPermissions, remote.begin());
    return Accepted(opcode, cmdSecurityUpdate(userId, profile, local, remote));
}

int CQuivClient::DeleteCmdSecurity(std::string_view userId, std::string_view profile,
                                   std::uint8_t opcode)
{
    return Accepted(opcode, cmdSecurityKey(userId, profile));
}

int CQuivClient::RetrieveGeneralDefaultCmdSecurity(std::string& level)
{
    // With both names empty, the opcode alone tells the server which default is meant.
    return RetrieveCmdSecurity({}, {}, level, kRetrieveGeneralDefault);
}
int CQuivClient::RetrieveUserDefaultCmdSecurity(std::string_view userId, std::string& level)
{
    return RetrieveCmdSecurity(userId, {}, level, kRetrieveUserDefault);
}
int CQuivClient::RetrieveProfileDefaultCmdSecurity(std::string_view profile, std::string& level)
{
    return RetrieveCmdSecurity({}, profile, level, kRetrieveProfileDefault);
}
int CQuivClient::RetrieveUserRptProfileCmdSecurity(std::string_view userId,
                                                   std::string_view profile, std::string& level)
{
    return RetrieveCmdSecurity(userId, profile, level, kRetrieveUserProfile);
}
int CQuivClient::RetrieveRemoteGeneralDefaultCmdSecurity(std::string& level)
{
    // Shares the local path, so the result lands in security_ as well.
    return RetrieveCmdSecurity({}, {}, level, kRetrieveRemoteGeneralDefault);
}
int CQuivClient::RetrieveRemoteUserDefaultCmdSecurity(std::string_view userId, std::string& level)
{
    return RetrieveCmdSecurity(userId, {}, level, kRetrieveRemoteUserDefault);
}
int CQuivClient::RetrieveRemoteProfileDefaultCmdSecurity(std::string_view profile,
                                                         std::string& level)
{
    return RetrieveCmdSecurity({}, profile, level, kRetrieveRemoteProfileDefault);
}
int CQuivClient::RetrieveRemoteUserRptProfileCmdSecurity(std::string_view userId,
                                                         std::string_view profile,
                                                         std::string& level)
{
    return RetrieveCmdSecurity(userId, profile, level, kRetrieveRemoteUserProfile);
}
int CQuivClient::UpdateGeneralDefaultCmdSecurity()
{
    return UpdateCmdSecurity({}, {}, kUpdateGeneralDefault);
}
int CQuivClient::UpdateUserDefaultCmdSecurity(std::string_view userId)
{
    return UpdateCmdSecurity(userId, {}, kUpdateUserDefault);
}
int CQuivClient::UpdateProfileDefaultCmdSecurity(std::string_view profile)
{
    return UpdateCmdSecurity({}, profile, kUpdateProfileDefault);
}
int CQuivClient::UpdateUserRptProfileCmdSecurity(std::string_view userId, std::string_view profile)
{
    return UpdateCmdSecurity(userId, profile, kUpdateUserProfile);
}
int CQuivClient::DeleteUserDefaultCmdSecurity(std::string_view userId)
{
    return DeleteCmdSecurity(userId, {}, kDeleteUserDefault);
}
int CQuivClient::DeleteProfileDefaultCmdSecurity(std::string_view profile)
{
    return DeleteCmdSecurity({}, profile, kDeleteProfileDefault);
}
int CQuivClient::DeleteUserRptProfileCmdSecurity(std::string_view userId, std::string_view profile)
{
    return DeleteCmdSecurity(userId, profile, kDeleteUserProfile);
}

} // namespace qvlink
