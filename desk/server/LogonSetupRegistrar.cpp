/*
 * Registers servers for a program without windows. connect comes first: it makes the Client and
 * sends message boxes to the caller's printer. After that, update changes a registration that
 * exists, through the record store, and add creates, names, fills and adds a new one. Both report
 * a SetupStep, whose text is trimmed for printing.
 */
#include "desk/server/LogonSetupRegistrar.h"

#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/RecordStore.h"
#include "desk/server/RecordStoreServerRegistration.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "platform/com/Activation.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/HostHooks.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using S = qvlink::IServerInfo;

SetupStep stepOf(const ServerResult& result)
{
    if (result.answered()) return {true, {}};
    return {false, result.said().trimmed().toStdString()};
}

SetupStep fill(S& info, const SetupServer& server)
{
    // All three puts are made whatever the earlier ones return; FirstFailure brings them down to
    // one result for the step.
    FirstFailure puts;
    puts.add(serverInvoke(info, &S::put_Address, toBstr(server.address).get()));
    puts.add(serverInvoke(info, &S::put_LogonServerPort, server.logonPort));
    puts.add(serverInvoke(info, &S::put_ReportServerPort, server.reportPort));
    return stepOf(puts.take());
}

} // namespace

std::optional<SetupRegistrar> SetupRegistrar::connect(PrintBox printBox)
{
    com::ComPtr<qvlink::IClient> client;
    if (win::FAILED(com::CoCreateInstance(qvlink::CLSID_Client, client)) || !client)
        return std::nullopt;
    // The hook is looked up in the library that the Client's class was loaded from, so the Client
    // has to be made before this. When the export is not found, connect goes on without the hook.
    if (auto hook = reinterpret_cast<decltype(&QvLinkSetMessageBoxHook)>(
            com::LoadedClassSymbol(qvlink::CLSID_Client, qvlink::kSetMessageBoxHookExport)))
        hook(printBox);
    // The Clients the registration's record store makes print QvLink's boxes too: the
    // program's own factory would connect them to a message-box service it has not got.
    (void)SetClientFactory([](com::ComPtr<qvlink::IClient>& made) -> std::optional<CreateError> {
        // Success without an object counts as a failure too, and `made` is emptied, so the caller
        // gets either a Client or an error.
        const win::HRESULT hr = com::CoCreateInstance(qvlink::CLSID_Client, made);
        if (win::SUCCEEDED(hr) && made) return std::nullopt;
        made.reset();
        return CreateError{static_cast<std::int32_t>(hr), QString()};
    });
    SetupRegistrar registrar;
    registrar.client_ = handleOf(client);
    return registrar;
}

SetupStep SetupRegistrar::update(const SetupServer& server, const Ask& ask) const
{
    using Registration = ServerRegistrationTraits;
    StoredRegistrations registrations;
    const ServerRecord<StoredValues> now = Registration::read(registrations, server.name);
    // An unlisted name and a failed read both end here, with the text the read gave; nothing is
    // added in their place.
    if (now.listing != Listing::Listed || !now.record)
        return {false, now.failure.text().trimmed().toStdString()};
    const StoredValues given =
        registrationValues(server.address, server.reportPort, server.logonPort);
    // The values read just above serve as the loaded side, so only a change made between that read
    // and the store can clash with the given ones.
    const StoreAnswer answer =
        RecordStore<Registration>::opened(server.name, now.record).store(registrations, given, ask);
    if (answer.stored()) return {true, {}};
    // A cancelled question leaves no box, hence the empty text.
    return {false, answer.box ? answer.box->text.trimmed().toStdString() : std::string()};
}

SetupStep SetupRegistrar::add(const SetupServer& server) const
{
    com::Variant created;
    const ServerResult made =
        serverCall(*objectIn(client_), &qvlink::IClient::CreateServerInfo, &created);
    const auto info = answeredObject<S>(made, created);
    if (!info) return stepOf(made);
    // Each step returns at its failure, so Add is not reached with a registration whose name,
    // address or ports could not be put.
    if (SetupStep named = stepOf(serverInvoke(info, &S::put_Name, toBstr(server.name).get()));
        !named.done)
        return named;
    if (SetupStep filled = fill(*info, server); !filled.done) return filled;
    // A registration is kept on this computer: no server is asked.
    return stepOf(storeAction(onLogon(nullptr, info), &S::Add));
}

} // namespace desk
