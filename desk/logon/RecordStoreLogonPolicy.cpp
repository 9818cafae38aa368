#include "desk/logon/RecordStoreLogonPolicy.h"

#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using L = qvlink::ILogonDefaults;

// The policy object the server holds now.
ServerValue<com::ComPtr<L>> fetchPolicy(qvlink::IClient& client)
{
    com::Variant fetched;
    ServerResult result = serverCall(client, &qvlink::IClient::GetLogonDefaults, &fetched);
    com::ComPtr<L> policy;
    if (result.answered()) policy = objectOf<L>(fetched);
    return {std::move(result), policy};
}

} // namespace

Held<StoredValues> LogonPolicyTraits::read(Context& context, const Key&)
{
    context.policy.reset();
    const ServerValue<com::ComPtr<L>> policy = fetchPolicy(context.client);
    std::optional<StoredValues> values;
    if (policy.answered() && policy.value()) values = readFields<L>(*policy.value(), fields);
    if (!values)
        return {Listing::Unknown, std::nullopt, QStringLiteral("Logon Defaults Save Failure")};
    context.policy = policy.value();
    return {Listing::Listed, std::move(values), QString()};
}

ServerResult LogonPolicyTraits::write(Context& context, const Key&, const Record& record)
{
    // The store writes only after its read answered.
    if (!context.policy) return ServerResult(win::E_POINTER);
    // A value the policy did not take leaves it unsaved: Save would store it without.
    if (ServerResult put = writeFields<L>(*context.policy, fields, record); put.failed())
        return put;
    return recordWrite(context.policy, &L::Save);
}

} // namespace desk
