#include "desk/server/RecordStoreServerRegistration.h"

#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using S = qvlink::IServerInfo;

const QString kAddress = QStringLiteral("IP Address");
const QString kReportPort = QStringLiteral("Report Server Port");
const QString kLogonPort = QStringLiteral("Logon Port");

// The registration as stored now, through a new Client.
ServerValue<com::ComPtr<S>> fetchRegistration(const QString& name)
{
    com::ComPtr<qvlink::IClient> client;
    if (const auto error = CreateClient(client)) return {ServerResult(win::E_FAIL), nullptr};
    com::Variant found;
    ServerResult result =
        serverCall(client, &qvlink::IClient::GetServerInfo, toBstr(name).get(), &found);
    com::ComPtr<S> info;
    if (result.answered()) info = objectOf<S>(found);
    return {std::move(result), info};
}

} // namespace

std::optional<StoredValues> registrationValues(S& info)
{
    const auto address = serverRead(info, &S::get_Address);
    const auto reportPort = serverRead(info, &S::get_ReportServerPort);
    const auto logonPort = serverRead(info, &S::get_LogonServerPort);
    if (!allAnswered({&address, &reportPort, &logonPort})) return std::nullopt;
    return registrationValues(address.value(), reportPort.value(), logonPort.value());
}

StoredValues registrationValues(const QString& address, std::int32_t reportPort,
                                std::int32_t logonPort)
{
    return {{kAddress, address},
            {kReportPort, QString::number(reportPort)},
            {kLogonPort, QString::number(logonPort)}};
}

Held<StoredValues> ServerRegistrationTraits::read(Context&, const Key& name)
{
    const ServerValue<com::ComPtr<S>> info = fetchRegistration(name);
    if (info.outcome() == ServerOutcome::NotFoundOrRefused)
        return {Listing::Missing, std::nullopt, QString()};
    std::optional<StoredValues> values;
    if (info.answered() && info.value()) values = registrationValues(*info.value());
    if (!values) return {Listing::Unknown, std::nullopt, info.description()};
    return {Listing::Listed, std::move(values), QString()};
}

ServerResult ServerRegistrationTraits::write(Context&, const Key& name, const Record& record)
{
    ServerValue<com::ComPtr<S>> info = fetchRegistration(name);
    if (info.failed()) return info;
    if (!info.value()) return ServerResult(win::E_POINTER);
    const QString* address = valueOf(record, kAddress);
    const QString* reportPort = valueOf(record, kReportPort);
    const QString* logonPort = valueOf(record, kLogonPort);
    if (!address || !reportPort || !logonPort) return ServerResult(win::E_INVALIDARG);
    // A value the registration did not take leaves it unsent: Update would store it without.
    FirstFailure puts;
    puts.add(serverInvoke(info.value(), &S::put_Address, toBstr(*address).get()));
    puts.add(serverInvoke(info.value(), &S::put_ReportServerPort, reportPort->toInt()));
    puts.add(serverInvoke(info.value(), &S::put_LogonServerPort, logonPort->toInt()));
    if (ServerResult refused = puts.take(); refused.failed()) return refused;
    return recordWrite(info.value(), &S::Update);
}

} // namespace desk
