/*
 * Looks up, creates and fills server registrations. RegistrationList::read makes the Client, the
 * list's two calls return a registration handle together with the call's result, and the free
 * functions then get or put one property each on that handle. A new registration is named and
 * filled first and added last.
 */
#include "desk/server/LogonRegistrations.h"

#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using S = qvlink::IServerInfo;

// The registration a call handed back; none unless it answered.
ServerValue<ServerInfoHandle> registrationOf(ServerResult result, const com::Variant& found)
{
    // The variant is looked into only after an answer; otherwise the handle stays empty and the
    // result says why. An answer may also come without an object, so a caller has to test the
    // handle as well as the result.
    ServerInfoHandle registration;
    if (result.answered()) registration = handleOf(objectOf<S>(found));
    return {std::move(result), std::move(registration)};
}

} // namespace

std::optional<RegistrationList> RegistrationList::read()
{
    com::ComPtr<qvlink::IClient> client;
    // CreateClient returns an error when it fails, so a true test here means that there is no
    // Client.
    if (CreateClient(client)) return std::nullopt;
    RegistrationList list;
    // The list's calls dereference this handle untested, so a list must come from read(); a
    // default-made one holds no Client.
    list.client_ = handleOf(client);
    return list;
}

ServerValue<ServerInfoHandle> RegistrationList::registration(const QString& name) const
{
    com::Variant found;
    ServerResult result =
        serverCall(*objectIn(client_), &qvlink::IClient::GetServerInfo, toBstr(name).get(), &found);
    return registrationOf(std::move(result), found);
}

ServerValue<ServerInfoHandle> RegistrationList::newRegistration() const
{
    com::Variant created;
    ServerResult result =
        serverCall(*objectIn(client_), &qvlink::IClient::CreateServerInfo, &created);
    return registrationOf(std::move(result), created);
}

// Here and in the functions below the handle must hold a registration, as it is dereferenced
// without a test.
ServerValue<QString> registrationAddress(const ServerInfoHandle& registration)
{
    return serverRead(*objectIn(registration), &S::get_Address);
}

ServerValue<std::int32_t> registrationReportPort(const ServerInfoHandle& registration)
{
    return serverRead(*objectIn(registration), &S::get_ReportServerPort);
}

ServerValue<std::int32_t> registrationLogonPort(const ServerInfoHandle& registration)
{
    return serverRead(*objectIn(registration), &S::get_LogonServerPort);
}

// The BSTR is a temporary that lives until the call has returned.
ServerResult putRegistrationName(const ServerInfoHandle& registration, const QString& name)
{
    return serverInvoke(*objectIn(registration), &S::put_Name, toBstr(name).get());
}

ServerResult putRegistrationAddress(const ServerInfoHandle& registration, const QString& address)
{
    return serverInvoke(*objectIn(registration), &S::put_Address, toBstr(address).get());
}

// The port goes through as given: a caller that takes it from typed text checks its range first.
ServerResult putRegistrationReportPort(const ServerInfoHandle& registration, std::int32_t port)
{
    return serverInvoke(*objectIn(registration), &S::put_ReportServerPort, port);
}

ServerResult putRegistrationLogonPort(const ServerInfoHandle& registration, std::int32_t port)
{
    return serverInvoke(*objectIn(registration), &S::put_LogonServerPort, port);
}

ServerResult addRegistration(const ServerInfoHandle& registration)
{
    // Null stands in the place of a server connection, because Add concerns only this computer's
    // own list.
    return storeAction(onLogon(nullptr, *objectIn(registration)), &S::Add);
}

} // namespace desk
