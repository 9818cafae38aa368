/*
 * Asks the logon's client for a user's authority level and report profile names, and deletes one
 * level of command security. Each function fetches the client from the clsServer anew and keeps
 * nothing afterwards. Without a client each answers in its own form: an empty level, nothing, or a
 * result of E_POINTER.
 */
#include "desk/server/AccessCommandSecurityCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/NameWalk.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

UserAuthorityLevel userAuthorityLevel(const clsServer& server, const QString& id)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {};
    com::Variant made;
    const ServerResult found =
        serverCall(client, &qvlink::IClient::GetUserProfile, toBstr(id).get(), &made);
    const auto profile = answeredObject<qvlink::IUserProfile>(found, made);
    // Taken from the lookup's result, not from the property read below: a level that could not be
    // read shows in its own ServerValue and leaves this flag as the lookup set it.
    const bool notFoundOrRefused = found.outcome() == ServerOutcome::NotFoundOrRefused;
    if (!profile) return {std::nullopt, notFoundOrRefused};
    return {serverRead(profile, &qvlink::IUserProfile::get_AuthorityLevel), notFoundOrRefused};
}

std::optional<QStringList> userReportProfileNames(const clsServer& server, const QString& user)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    // Converted once because both steps pass it; it has to live until readNames returns, as the
    // steps use its pointer.
    const com::Bstr who = toBstr(user);
    // Each step hands out the profile's description besides its name.
    com::Variant description;
    return readNames(
        [&](com::VARIANT* n) {
            // The first step takes an additional empty text ahead of the user, which the next step
            // has no place for.
            return serverCall(client, &qvlink::IClient::GetFirstReportProfileForUser,
                              toBstr(QString()).get(), who.get(), n, &description);
        },
        [&](com::VARIANT* n) {
            return serverCall(client, &qvlink::IClient::GetNextReportProfileForUser, who.get(), n,
                              &description);
        });
}

ServerResult deleteCommandSecurity(const clsServer& server, CommandSecurityMode mode,
                                   const QString& user, const QString& profile)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return ServerResult(win::E_POINTER);
    const com::Bstr userName = toBstr(user), profileName = toBstr(profile);
    using Mode = CommandSecurityMode;
    // Each default is deleted by its own name alone and the other name is ignored. The last branch
    // takes whatever mode is left, so the caller must not pass GeneralDefault.
    return mode == Mode::UserDefault
               ? storeAction(client, &qvlink::IClient::DeleteUserDefaultCmdSecurity, userName.get())
           : mode == Mode::ProfileDefault
               ? storeAction(client, &qvlink::IClient::DeleteProfileDefaultCmdSecurity,
                             profileName.get())
               : storeAction(client, &qvlink::IClient::DeleteUserRptProfileCmdSecurity,
                             userName.get(), profileName.get());
}

} // namespace desk
