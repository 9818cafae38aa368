/*
 * Fetches master index definitions and custom index scripts over the logon connection, pairing
 * each call's result with what it handed over. Both definition requests end in handedDefinition,
 * so a new and a loaded definition follow the same rule for failure.
 */
#include "desk/server/MainMasterIndexes.h"

#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

ServerValue<MasterIndexDefHandle> handedDefinition(ServerResult result, const com::Variant& value)
{
    // Both tests are needed: the call can succeed while its status refuses. They must come before
    // the result is moved into the return value.
    const bool handed = !win::FAILED(result.hr()) && result.istat() >= 0;
    MasterIndexDefHandle definition;
    // Otherwise the handle stays empty, and the caller reads the reason from the result.
    if (handed) definition = handleOf(objectOf<qvlink::IMasterIndexDef>(value));
    return {std::move(result), std::move(definition)};
}

} // namespace

ServerValue<MasterIndexDefHandle> newMasterIndexDefinition(const clsServer& server)
{
    com::Variant made;
    ServerResult created =
        serverCall(server.ServerConnection(), &qvlink::IClient::CreateMasterIndexDef, &made);
    return handedDefinition(std::move(created), made);
}

ServerValue<MasterIndexDefHandle> masterIndexDefinition(const clsServer& server,
                                                        const QString& name)
{
    com::Variant loaded;
    ServerResult read = serverCall(server.ServerConnection(), &qvlink::IClient::GetMasterIndexDef,
                                   toBstr(name).get(), &loaded);
    return handedDefinition(std::move(read), loaded);
}

ServerValue<QString> customIndexScript(const clsServer& server, std::int32_t id)
{
    com::Variant script;
    ServerResult read =
        serverCall(server.ServerConnection(), &qvlink::IClient::GetCIDScript, id, &script);
    QString text;
    // A refused or failed call leaves the text empty; only the result tells that from a script
    // that is itself empty.
    if (!win::FAILED(read.hr()) && read.istat() >= 0) text = textOf(script);
    return {std::move(read), std::move(text)};
}

} // namespace desk
