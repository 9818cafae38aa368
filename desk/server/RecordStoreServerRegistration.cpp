/*
 * Reads and writes a server's registration through the automation library, with a Client made for
 * each call. Both ways start at fetchRegistration and use the same field table: read turns the
 * object into caption and text pairs, write puts the record into a newly fetched object and ends
 * with Update. Nothing is carried over from a read to a write.
 */
#include "desk/server/RecordStoreServerRegistration.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/server/ServerCall.h"

namespace desk {

namespace {

using S = qvlink::IServerInfo;

// The registration as stored now, through a new Client.
ServerValue<com::ComPtr<S>> fetchRegistration(const QString& name)
{
    com::ComPtr<qvlink::IClient> client;
    if (const auto error = CreateClient(client)) return {ServerResult(win::E_FAIL), nullptr};
    com::Variant found;
    ServerResult result =
        serverCall(client, &qvlink::IClient::GetServerInfo, toBstr(name).get(), &found);
    com::ComPtr<S> info;
    // The object stays null unless the call answered, and may be null even then, so both callers
    // test it as well as the result.
    if (result.answered()) info = objectOf<S>(found);
    return {std::move(result), info};
}

} // namespace

StoredValues registrationValues(const QString& address, std::int32_t reportPort,
                                std::int32_t logonPort)
{
    // The fields are taken by position: address, report port, logon port. Reordering the table
    // would put values under the wrong captions.
    const auto& fields = ServerRegistrationTraits::fields;
    return {{captionOf(fields[0].caption), address},
            {captionOf(fields[1].caption), QString::number(reportPort)},
            {captionOf(fields[2].caption), QString::number(logonPort)}};
}

ServerRecord<StoredValues> ServerRegistrationTraits::read(Context&, const Key& name)
{
    const ServerValue<com::ComPtr<S>> info = fetchRegistration(name);
    if (info.outcome() == ServerOutcome::NotFoundOrRefused)
        return {Listing::Missing, std::nullopt, QString()};
    std::optional<StoredValues> values;
    if (info.answered() && info.value()) values = readFields<S>(*info.value(), fields);
    // Reached for every failure but "not there", so a Client that could not be made does not pass
    // for a missing registration.
    if (!values) return {Listing::Unknown, std::nullopt, info.failure()};
    return {Listing::Listed, std::move(values), QString()};
}

ServerResult ServerRegistrationTraits::write(Context&, const Key& name, const Record& record)
{
    ServerValue<com::ComPtr<S>> info = fetchRegistration(name);
    if (info.failed()) return info;
    if (!info.value()) return ServerResult(win::E_POINTER);
    // A value the registration did not take leaves it unsent: Update would store it without.
    if (ServerResult refused = writeFields<S>(*info.value(), fields, record); refused.failed())
        return refused;
    return recordWrite(info.value(), &S::Update);
}

} // namespace desk
