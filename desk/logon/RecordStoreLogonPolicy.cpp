#include "desk/logon/RecordStoreLogonPolicy.h"

#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

#include <array>

namespace desk {

namespace {

using L = qvlink::ILogonDefaults;

struct PolicyMember {
    const char* caption;
    win::HRESULT (L::*get)(std::int32_t*);
    win::HRESULT (L::*put)(std::int32_t);
};

// In the dialog's order, by the captions of its fields and boxes.
const std::array<PolicyMember, 6> kMembers = {{
    {"Minimum password length", &L::get_PasswordMinLength, &L::put_PasswordMinLength},
    {"Password expiration in days", &L::get_PasswordDuration, &L::put_PasswordDuration},
    {"Logon attempts", &L::get_LogonAttempts, &L::put_LogonAttempts},
    {"Idle logoff time in minutes", &L::get_IdleLogoffTime, &L::put_IdleLogoffTime},
    {"Userid and password must be different", &L::get_UserIdAsPassword, &L::put_UserIdAsPassword},
    {"Enable password never expires", &L::get_PasswordNeverExpires, &L::put_PasswordNeverExpires},
}};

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

std::optional<StoredValues> logonPolicyValues(L& policy)
{
    StoredValues out;
    bool read = true;
    for (const PolicyMember& member : kMembers) {
        const auto value = serverRead(policy, member.get);
        read = value.answered() && read;
        out.push_back({QString::fromLatin1(member.caption), QString::number(value.value())});
    }
    if (!read) return std::nullopt;
    return out;
}

ServerResult writeLogonPolicy(L& policy, const StoredValues& values)
{
    FirstFailure puts;
    for (const PolicyMember& member : kMembers)
        if (const QString* value = valueOf(values, QString::fromLatin1(member.caption)))
            puts.add(serverInvoke(policy, member.put, value->toInt()));
    return puts.take();
}

Held<StoredValues> LogonPolicyTraits::read(Context& context, const Key&)
{
    context.policy.reset();
    const ServerValue<com::ComPtr<L>> policy = fetchPolicy(context.client);
    std::optional<StoredValues> values;
    if (policy.answered() && policy.value()) values = logonPolicyValues(*policy.value());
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
    if (ServerResult put = writeLogonPolicy(*context.policy, record); put.failed()) return put;
    return recordWrite(context.policy, &L::Save);
}

} // namespace desk
